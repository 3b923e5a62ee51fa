#pragma once
// The objects of each tag, in creation order, so that FindWithTag walks the
// few objects with that tag instead of every object. Objects join when they
// are tagged and leave when they are retagged or destroyed. Untagged objects
// are not kept: nothing in the game searches for them, and keeping them would
// make every destroy walk the longest list there is.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class TagIndex {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  // Whether the tag is one this index keeps (every tag but "Untagged").
  static bool Keeps(std::string_view tag) { return tag != kUntagged; }

  void Add(GameObject& object);
  void Remove(const GameObject& object);
  // The objects with that tag in creation order; empty for a tag no object has.
  const std::vector<GameObject*>& Tagged(std::string_view tag) const;

 private:
  static std::vector<GameObject*>::iterator Position(std::vector<GameObject*>& objects, const GameObject& object);

  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
};

}  // namespace platform
