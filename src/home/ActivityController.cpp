#include "home/ActivityController.h"

void ActivityController::UpdateActivityProgress(const std::string&, float) {}
void ActivityController::Start() {}
