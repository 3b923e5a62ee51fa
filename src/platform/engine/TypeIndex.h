#pragma once
// The live components of each type something has looked for, in creation
// order, so that finding the alert panel or the main camera walks the few
// components of that type instead of every component there is. A type gets
// its list on its first search (one walk over everything); from then on
// components join it when they are added and leave it when they are
// destroyed. Which lists a component belongs to is worked out once per
// concrete class, so adding a component costs a lookup, not a cast per list.

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

class TypeIndex {
 public:
  using Matcher = bool (*)(const Component&);

  // A small number per searched-for type, the same for the whole process.
  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NewSlot();
    return slot;
  }

  // Every component `matches` takes, in creation order; `all` (every
  // component in creation order) is walked once, when the type is first asked for.
  const std::vector<Component*>& Members(std::size_t slot, Matcher matches, const std::vector<Component*>& all);

  void Add(Component& component);
  void Remove(const Component& component);
  // Lets go of every component that was forgotten, in one pass over each list.
  void Sweep();

 private:
  struct Kind {
    Matcher matches = nullptr;  // nullptr: not searched for yet
    std::vector<Component*> members;
  };

  static std::size_t NewSlot();
  const std::vector<std::size_t>& SlotsOf(const Component& component);

  std::vector<Kind> kinds_;  // by slot
  std::unordered_map<std::type_index, std::vector<std::size_t>> slotsOfClass_;
};

}  // namespace platform
