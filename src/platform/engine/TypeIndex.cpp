/*
 * Keeps a list of components per searched-for type, reached by slot number, and a cache from
 * concrete class to the slots it belongs to. The first search for a type fills its list and
 * empties the cache; adding and removing use the cache to touch just the lists concerned.
 */
#include "platform/engine/TypeIndex.h"

#include "platform/engine/Component.h"

#include <algorithm>

namespace platform {

std::size_t TypeIndex::NewSlot() {
  static std::size_t next = 0;
  return next++;
}

const std::vector<Component*>& TypeIndex::Members(std::size_t slot, Matcher matches,
                                                   const std::vector<Component*>& all) {
  // Growing may move the lists, so a reference returned for another type should not be held across
  // a first search.
  if (slot >= kinds_.size()) kinds_.resize(slot + 1);
  Kind& kind = kinds_[slot];
  if (kind.matches != nullptr) return kind.members;
  kind.matches = matches;
  for (Component* component : all) {
    if (matches(*component)) kind.members.push_back(component);
  }
  // Every class's list of slots may now be one short.
  slotsOfClass_.clear();
  return kind.members;
}

const std::vector<std::size_t>& TypeIndex::SlotsOf(const Component& component) {
  // A class that matches nothing keeps its empty entry, so it is not tested again until the cache
  // is cleared.
  auto [at, made] = slotsOfClass_.try_emplace(std::type_index(typeid(component)));
  if (!made) return at->second;
  for (std::size_t slot = 0; slot < kinds_.size(); ++slot) {
    if (kinds_[slot].matches != nullptr && kinds_[slot].matches(component)) at->second.push_back(slot);
  }
  return at->second;
}

// A new component has the newest serial, so it goes last.
void TypeIndex::Add(Component& component) {
  for (std::size_t slot : SlotsOf(component)) kinds_[slot].members.push_back(&component);
}

void TypeIndex::Remove(const Component& component) {
  for (std::size_t slot : SlotsOf(component)) {
    std::vector<Component*>& members = kinds_[slot].members;
    // Creation order keeps each list sorted by serial, which allows a binary search.
    const auto at = std::lower_bound(members.begin(), members.end(), component.creationSerial_,
                                     [](const Component* member, std::uint64_t serial) {
                                       return member->creationSerial_ < serial;
                                     });
    if (at != members.end() && *at == &component) members.erase(at);
  }
}

void TypeIndex::Sweep() {
  for (Kind& kind : kinds_)
    std::erase_if(kind.members, [](const Component* member) { return member->forgotten_; });
}

}  // namespace platform
