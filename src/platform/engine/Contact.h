#pragma once
// What a component hears about a contact begin or end: the other object and its tag.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform {

struct Contact {
  Ref<GameObject> other;
  std::string otherTag;
};

}  // namespace platform
