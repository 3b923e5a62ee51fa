/*
 * Compares the touching pairs of one step with those of the step before and tells both objects'
 * components what began and ended. Update collects the ends, then the begins, replaces touching_
 * and only then calls out, so callbacks meet finished state. Leave drops a departing body's pairs
 * at once and keeps the partners' end notices in left_ until DeliverLeft.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/engine/Component.h"

#include <algorithm>

namespace platform {

// Ordering the keys makes a pair the same whichever side comes first: (7, 3) and (3, 7) both give
// (3, 7).
ContactTracker::PairKey ContactTracker::KeyOf(const TouchingPair& pair) {
  return std::minmax(pair.a.key, pair.b.key);
}

void ContactTracker::Update(const std::vector<TouchingPair>& touching) {
  std::map<PairKey, TouchingPair> now;
  for (const TouchingPair& pair : touching) now.emplace(KeyOf(pair), pair);
  std::vector<Delivery> deliveries;
  for (const auto& [key, pair] : touching_) {
    auto found = now.find(key);
    if (found == now.end()) {
      AddBothSides(pair, false, deliveries);
      continue;
    }
    // A pair ends as the kind of contact it began as, whatever changed since.
    found->second.trigger = pair.trigger;
  }
  for (const auto& [key, pair] : now) {
    if (!touching_.contains(key)) AddBothSides(pair, true, deliveries);
  }
  touching_ = std::move(now);
  Deliver(deliveries);
}

void ContactTracker::Leave(std::uint64_t key, const std::string& tag) {
  for (auto it = touching_.begin(); it != touching_.end();) {
    const TouchingPair& pair = it->second;
    if (pair.a.key != key && pair.b.key != key) {
      ++it;
      continue;
    }
    // Only the partner is told. The leaver's tag comes from the caller, not from the one stored
    // with the pair.
    const ContactSide& leaver = pair.a.key == key ? pair.a : pair.b;
    const ContactSide& survivor = pair.a.key == key ? pair.b : pair.a;
    left_.push_back(Delivery{survivor.object, Contact{leaver.object, tag}, pair.trigger, false});
    it = touching_.erase(it);
  }
}

// The exchange empties left_ before any callback runs, so an end added by a Leave during delivery
// waits for the next DeliverLeft instead of changing the list being walked.
void ContactTracker::DeliverLeft() { Deliver(std::exchange(left_, {})); }

void ContactTracker::AddBothSides(const TouchingPair& pair, bool begin, std::vector<Delivery>& into) {
  into.push_back(Delivery{pair.a.object, Contact{pair.b.object, pair.b.tag}, pair.trigger, begin});
  into.push_back(Delivery{pair.b.object, Contact{pair.a.object, pair.a.tag}, pair.trigger, begin});
}

void ContactTracker::Deliver(const std::vector<Delivery>& deliveries) {
  for (const Delivery& delivery : deliveries) Deliver(delivery);
}

void ContactTracker::Deliver(const Delivery& delivery) {
  GameObject* to = delivery.to.get();
  if (to == nullptr) return;
  // Refs are gathered first because a callback may destroy a component further down the list, and
  // a raw pointer to it would dangle.
  std::vector<Ref<Component>> listeners;
  for (Component* component : to->GetComponents<Component>()) listeners.emplace_back(component);
  for (const Ref<Component>& ref : listeners) {
    Component* component = ref.get();
    // An earlier callback may have disabled, deactivated or destroyed it.
    if (component == nullptr || !component->isActiveAndEnabled() || component->destroyPending()) continue;
    if (delivery.trigger) {
      delivery.begin ? component->OnTriggerEnter(delivery.contact) : component->OnTriggerExit(delivery.contact);
    } else {
      delivery.begin ? component->OnCollisionEnter(delivery.contact) : component->OnCollisionExit(delivery.contact);
    }
  }
}

}  // namespace platform
