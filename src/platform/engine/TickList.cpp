/*
 * Keeps components sorted by creation serial, even while a walk goes through them. Leave blanks an
 * entry instead of erasing it, so indices hold still during a walk, and Join shifts next_ when it
 * inserts behind the walk. The holes are closed when the walk ends, or by Leave between walks.
 */
#include "platform/engine/TickList.h"

#include "platform/engine/Component.h"

#include <algorithm>

namespace platform {

std::vector<TickList::Entry>::iterator TickList::Position(std::uint64_t serial) {
  return std::lower_bound(entries_.begin(), entries_.end(), serial,
                          [](const Entry& entry, std::uint64_t value) { return entry.serial < value; });
}

std::vector<TickList::Entry>::const_iterator TickList::Position(std::uint64_t serial) const {
  return std::lower_bound(entries_.begin(), entries_.end(), serial,
                          [](const Entry& entry, std::uint64_t value) { return entry.serial < value; });
}

void TickList::Join(Component& component) {
  const std::uint64_t serial = component.creationSerial_;
  auto at = Position(serial);
  if (at != entries_.end() && at->serial == serial) {
    // A component that left and comes back before the holes are closed gets its old entry again.
    if (at->component == nullptr) --holes_;
    at->component = &component;
    return;
  }
  // New components come last; only one that woke late lands in the middle.
  const auto index = static_cast<std::size_t>(at - entries_.begin());
  entries_.insert(at, Entry{serial, &component});
  // With next_ at 3, an insert at 1 moves the entry just visited from 2 to 3; without this step it
  // would be visited twice.
  if (walking_ && index < next_) ++next_;
}

void TickList::Leave(const Component& component) {
  const std::uint64_t serial = component.creationSerial_;
  auto at = Position(serial);
  if (at == entries_.end() || at->serial != serial || at->component == nullptr) return;
  at->component = nullptr;
  ++holes_;
  // Of 5 entries, two holes are left alone (4 is not over 5), and the third closes them all.
  if (!walking_ && holes_ * 2 > entries_.size()) CloseHoles();
}

bool TickList::Contains(const Component& component) const {
  const auto at = Position(component.creationSerial_);
  return at != entries_.end() && at->serial == component.creationSerial_ && at->component != nullptr;
}

void TickList::EndWalk() {
  walking_ = false;
  CloseHoles();
}

void TickList::CloseHoles() {
  if (holes_ == 0) return;
  holes_ = 0;
  std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
}

}  // namespace platform
