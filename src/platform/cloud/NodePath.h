#pragma once
// The path of a database node as a list of segments. A segment is the caller's
// text exactly (a player id may hold anything), and it only ever travels
// percent-escaped, so no segment can reach outside its own node: not with "/",
// "..", "%2e", "?", "#" nor a NUL.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NodePath {
 public:
  NodePath() = default;  // the root

  NodePath Child(std::string_view segment) const;
  NodePath Parent() const;  // the root's parent is the root

  const std::vector<std::string>& Segments() const { return segments_; }
  bool IsRoot() const { return segments_.empty(); }
  // The last segment; "" for the root.
  std::string Key() const;

  // Why no task may use this path; empty when it may. The root is refused
  // too: one careless write there would replace every player at once.
  std::string Problem() const;

  // The escaped segments joined by "/": the same text names the node in the
  // embedded store and in the hosted database's URL.
  std::string EscapedText() const;
  // The path for a log line or an error text, cut short when it is long.
  std::string Describe() const;

  // Everything but the unreserved characters (letters, digits, "-", ".", "_",
  // "~") becomes %XX.
  static std::string EscapeSegment(std::string_view segment);
  // Nothing when the text is not something EscapeSegment could have made.
  static std::optional<std::string> UnescapeSegment(std::string_view escaped);
  // The path EscapedText made; nothing for other text.
  static std::optional<NodePath> FromEscapedText(std::string_view text);

 private:
  std::vector<std::string> segments_;
};

}  // namespace platform
