#pragma once
// The components one pass of the frame calls (Start, Update or LateUpdate), in
// creation order. Only components that are live and still want the call are
// in it, so a frame costs what is ticking, not what exists. Entries may join
// and leave while the list is walked; one that joins ahead of the walk is
// reached in the same pass, one that joins behind it waits for the next, just
// as a walk over every component in creation order would have it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class TickList {
 public:
  // Joining twice keeps one entry.
  void Join(Component& component);
  // Leaving a list one is not in does nothing.
  void Leave(const Component& component);
  bool Contains(const Component& component) const;
  std::size_t size() const { return entries_.size() - holes_; }

  // Calls `visit(Component&)` for every entry, in creation order, including
  // those that join ahead of the walk while it runs.
  template <class Visit>
  void Walk(Visit&& visit);

 private:
  struct Entry {
    std::uint64_t serial;
    Component* component;  // nullptr: it left; the hole closes when a walk ends or holes are many
  };

  // Closes the holes even if a visit throws, so that the list stays sound.
  struct WalkGuard {
    explicit WalkGuard(TickList& list) : list(list) { list.walking_ = true; }
    ~WalkGuard() { list.EndWalk(); }
    TickList& list;
  };

  std::vector<Entry>::iterator Position(std::uint64_t serial);
  std::vector<Entry>::const_iterator Position(std::uint64_t serial) const;
  void EndWalk();
  void CloseHoles();

  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // during a walk: the index of the next entry to visit
  bool walking_ = false;
  // Entries left as holes: a scene that unloads leaves a list in one pass, not an erase per component.
  std::size_t holes_ = 0;
};

template <class Visit>
void TickList::Walk(Visit&& visit) {
  if (walking_) return;
  const WalkGuard guard(*this);
  for (next_ = 0; next_ < entries_.size();) {
    Component* component = entries_[next_++].component;
    if (component != nullptr) visit(*component);
  }
}

}  // namespace platform
