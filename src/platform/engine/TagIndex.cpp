/*
 * Keeps a list per tag, sorted by creation serial and searched by halving. Add and Remove both go
 * by the tag the object has at that moment. A retag therefore needs Remove before the tag changes
 * and Add after it.
 */
#include "platform/engine/TagIndex.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace platform {
std::vector<GameObject*>::iterator TagIndex::Position(std::vector<GameObject*>& objects, const GameObject& object) {
  return std::lower_bound(objects.begin(), objects.end(), object.creationSerial_,
                          [](const GameObject* member, std::uint64_t serial) { return member->creationSerial_ < serial; });
}

// An object retagged long after it was made goes back to its place in creation order.
void TagIndex::Add(GameObject& object) {
  if (!Keeps(object.tag())) return;
  std::vector<GameObject*>& objects = tagged_.try_emplace(object.tag()).first->second;
  const auto at = Position(objects, object);
  // An object added twice is found at its own place and keeps one entry.
  if (at == objects.end() || *at != &object) objects.insert(at, &object);
}

void TagIndex::Remove(const GameObject& object) {
  const auto found = tagged_.find(object.tag());
  if (found == tagged_.end()) return;
  std::vector<GameObject*>& objects = found->second;
  const auto at = Position(objects, object);
  if (at != objects.end() && *at == &object) objects.erase(at);
  if (objects.empty()) tagged_.erase(found);
}

const std::vector<GameObject*>& TagIndex::Tagged(std::string_view tag) const {
  // Shared by all misses, so the returned reference stays valid.
  static const std::vector<GameObject*> none;
  const auto found = tagged_.find(tag);
  return found != tagged_.end() ? found->second : none;
}

}  // namespace platform
