#pragma once
// Callers keep ids, never pointers. An id names a slot and the generation it
// was issued with; once the slot is freed (or reused) the id finds nothing.
// Generations come from one counter for the whole process, so an id also never
// matches a slot of an engine that came before.

#include <cstdint>
#include <vector>

namespace platform {

class Object;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint64_t generation = 0;  // 0: names no object

  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

class SlotTable {
 public:
  ObjectId Add(Object& object);
  // Frees the slot; ids of it read as absent from now on. Unknown ids are ignored.
  void Remove(ObjectId id);
  // The object the id was issued for, or nullptr once it is gone.
  Object* Get(ObjectId id) const;

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint64_t generation = 0;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace platform
