/*
 * Hands out ids for objects, reusing freed slots under a fresh generation, which Get compares so
 * that an old id finds nothing.
 */
#include "platform/engine/SlotTable.h"

namespace platform {
namespace {

std::uint64_t NextGeneration() {
  static std::uint64_t last = 0;
  // The first generation is 1, since 0 means no object.
  return ++last;
}

}  // namespace

ObjectId SlotTable::Add(Object& object) {
  std::uint32_t index = 0;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.object = &object;
  slot.generation = NextGeneration();
  return ObjectId{index, slot.generation};
}

void SlotTable::Remove(ObjectId id) {
  // A second Remove of the same id stops here, so a slot cannot enter free_ twice.
  if (Get(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  slot.generation = 0;
  free_.push_back(id.index);
}

Object* SlotTable::Get(ObjectId id) const {
  if (!id || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace platform
