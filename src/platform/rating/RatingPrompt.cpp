#include "platform/rating/RatingPrompt.h"

namespace platform {

bool RatingPrompt::Request() { return false; }

}  // namespace platform
