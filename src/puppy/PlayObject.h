#pragma once
// Marks a toy of the playground: which thrower it belongs to and its place in
// that thrower's list. It does nothing by itself; the toy's tag "PlayObject"
// is what the puppy's catch looks for.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ObjectThrow;

class PlayObject : public platform::Component {
 public:
  static constexpr const char* kTag = "PlayObject";

  platform::Ref<ObjectThrow> objectThrow;
  int index = 0;
};
