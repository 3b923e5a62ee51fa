/*
 * Turns lists of raw segments into percent-escaped text and back. Child and Parent return changed
 * copies and leave the path they are called on as it was. Problem judges the raw segments, while
 * EscapedText and FromEscapedText pass them through EscapeSegment and UnescapeSegment, which share
 * one set of unreserved characters.
 */
#include "platform/cloud/NodePath.h"

namespace platform {
namespace {

constexpr std::size_t kDescribedLength = 80;

// Compares ASCII ranges instead of asking isalnum, whose answer depends on the locale, so a byte
// of 0x80 or above is escaped on every machine.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Lowercase hex gives -1: "%2F" is read and "%2f" refused, in step with the uppercase digits
// EscapeSegment writes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

NodePath NodePath::Child(std::string_view segment) const {
  NodePath child = *this;
  child.segments_.emplace_back(segment);
  return child;
}

NodePath NodePath::Parent() const {
  NodePath parent = *this;
  if (!parent.segments_.empty()) parent.segments_.pop_back();
  return parent;
}

std::string NodePath::Key() const { return segments_.empty() ? std::string() : segments_.back(); }

std::string NodePath::Problem() const {
  if (IsRoot()) return "the database root cannot be read or replaced as a whole";
  for (const std::string& segment : segments_) {
    if (segment.empty()) return "a path segment is empty";
    // Dots are unreserved, so escaping would leave these two names unchanged in a URL; they have
    // to be refused here.
    if (segment == "." || segment == "..") return "a path segment is \"" + segment + "\"";
  }
  return {};
}

std::string NodePath::EscapedText() const {
  std::string text;
  for (const std::string& segment : segments_) {
    if (!text.empty()) text += '/';
    text += EscapeSegment(segment);
  }
  return text;
}

std::string NodePath::Describe() const {
  const std::string text = EscapedText();
  // Both the limit and the reported count measure the escaped text, which is plain ASCII, so the
  // cut cannot split a multi-byte character.
  if (text.size() <= kDescribedLength) return text;
  return text.substr(0, kDescribedLength) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string NodePath::EscapeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(segment.size());
  for (const char c : segment) {
    // A plain char may be negative, and shifting it would index before kHex. As unsigned, 0xE9
    // gives 14 and 9, hence "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      escaped += c;
      continue;
    }
    escaped += '%';
    escaped += kHex[byte >> 4];
    escaped += kHex[byte & 0x0F];
  }
  return escaped;
}

std::optional<std::string> NodePath::UnescapeSegment(std::string_view escaped) {
  std::string segment;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c != '%') {
      if (!IsUnreserved(static_cast<unsigned char>(c))) return std::nullopt;
      segment += c;
      continue;
    }
    // Two characters must follow the "%": for "%2" the test is 0 + 2 >= 2, which refuses it.
    if (i + 2 >= escaped.size()) return std::nullopt;
    const int high = HexValue(escaped[i + 1]);
    const int low = HexValue(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    segment += static_cast<char>((high << 4) | low);
    i += 2;
  }
  return segment;
}

std::optional<NodePath> NodePath::FromEscapedText(std::string_view text) {
  NodePath path;
  // Empty text skips the loop and gives the root. Without a further slash, substr takes all that
  // is left as the last segment.
  while (!text.empty()) {
    const std::size_t slash = text.find('/');
    const auto segment = UnescapeSegment(text.substr(0, slash));
    if (!segment) return std::nullopt;
    path.segments_.push_back(*segment);
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return path;
}

}  // namespace platform
