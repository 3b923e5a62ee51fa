/*
 * Parses JSON text into a shared, immutable document and hands out light nodes that point into it.
 * A present node holds a shared_ptr to the whole document beside a raw pointer to its own value,
 * so a child stays valid after the root node is gone. TryParse checks the nesting depth and then
 * parses without exceptions. Lookups that match nothing return a node with a null pointer, so a
 * chain of them needs no checks, and the As methods turn that null into a default.
 */
#include "platform/json/JsonNode.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

// The whole text has to be a number. Leading spaces are skipped but nothing may follow it, so "
// 12" reads as 12 while "12 " and "12px" give nothing.
std::optional<double> NumberInText(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && *begin == ' ') ++begin;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Casting a double that doesn't fit an int is undefined, so NaN and the limits are handled first:
// 3e9 gives 2147483647, -2.7 gives -2 and NaN gives 0.
int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (value <= kLow) return std::numeric_limits<int>::min();
  if (value >= kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The parser recurses once per level, so a hostile document of a million "["
// would exhaust the stack; nothing the game reads nests anywhere near this deep.
constexpr int kMaxDepth = 256;

// Counts open brackets and braces without recursing, so it can run ahead of the parser. 256 levels
// pass; the 257th is refused.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash skips the character after it, so an escaped quote doesn't end the string and
      // brackets inside strings stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') { if (++depth > kMaxDepth) return true; }
    else if (c == ']' || c == '}') --depth;
  }
  return false;
}

}  // namespace

JsonNode::JsonNode() = default;

JsonNode::JsonNode(std::shared_ptr<const Json> document, const Json* node)
    : document_(std::move(document)), node_(node) {}

std::optional<JsonNode> JsonNode::TryParse(std::string_view text, std::string* error) {
  if (NestsTooDeep(text)) {
    if (error != nullptr) *error = "the JSON nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // The false turns exceptions off; a failed parse comes back as a discarded value instead.
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    if (error != nullptr) *error = text.empty() ? "the text is empty" : "the text is not valid JSON";
    return std::nullopt;
  }
  auto document = std::make_shared<const Json>(std::move(parsed));
  // The pointer is taken before the shared_ptr is moved from; the JSON itself stays where it is on
  // the heap, so the pointer remains good.
  const Json* root = document.get();
  return JsonNode(std::move(document), root);
}

JsonNode JsonNode::Parse(std::string_view text) { return TryParse(text).value_or(JsonNode()); }

JsonNode JsonNode::operator[](std::string_view member) const {
  if (!IsObject()) return JsonNode();
  auto found = node_->find(member);
  if (found == node_->end()) return JsonNode();
  return JsonNode(document_, &*found);
}

// The bounds are checked here because the library's const operator[] is undefined past the end of
// an array.
JsonNode JsonNode::operator[](std::size_t index) const {
  if (!IsArray() || index >= node_->size()) return JsonNode();
  return JsonNode(document_, &(*node_)[index]);
}

// An absent node counts as null as well; Exists tells the two apart.
bool JsonNode::IsNull() const { return node_ == nullptr || node_->is_null(); }
bool JsonNode::IsObject() const { return node_ != nullptr && node_->is_object(); }
bool JsonNode::IsArray() const { return node_ != nullptr && node_->is_array(); }
bool JsonNode::IsString() const { return node_ != nullptr && node_->is_string(); }
bool JsonNode::IsNumber() const { return node_ != nullptr && node_->is_number(); }
bool JsonNode::IsBool() const { return node_ != nullptr && node_->is_boolean(); }

std::size_t JsonNode::Count() const { return IsArray() || IsObject() ? node_->size() : 0; }

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> elements;
  if (!IsArray()) return elements;
  elements.reserve(node_->size());
  for (const Json& element : *node_) elements.push_back(JsonNode(document_, &element));
  return elements;
}

bool JsonNode::HasMember(std::string_view member) const { return IsObject() && node_->contains(member); }

std::vector<std::string> JsonNode::MemberNames() const {
  std::vector<std::string> names;
  if (!IsObject()) return names;
  for (const auto& member : node_->items()) names.push_back(member.key());
  return names;
}

std::string JsonNode::AsString() const {
  if (node_ == nullptr) return {};
  if (node_->is_string()) return node_->get<std::string>();
  if (node_->is_number() || node_->is_boolean()) return node_->dump();
  return {};
}

double JsonNode::AsDouble() const {
  if (node_ == nullptr) return 0;
  if (node_->is_number()) return node_->get<double>();
  if (node_->is_boolean()) return node_->get<bool>() ? 1 : 0;
  if (node_->is_string()) return NumberInText(node_->get<std::string>()).value_or(0);
  return 0;
}

int JsonNode::AsInt() const {
  if (node_ != nullptr && node_->is_number_integer()) {
    const auto value = node_->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
  }
  if (node_ != nullptr && node_->is_number_unsigned()) return std::numeric_limits<int>::max();
  return ClampToInt(AsDouble());
}

// Text must be exactly "true": "True" and "1" read as false, though the number 1 reads as true.
bool JsonNode::AsBool() const {
  if (node_ == nullptr) return false;
  if (node_->is_boolean()) return node_->get<bool>();
  if (node_->is_number()) return node_->get<double>() != 0;
  if (node_->is_string()) return node_->get<std::string>() == "true";
  return false;
}

std::string JsonNode::ToJson() const { return node_ == nullptr ? "null" : node_->dump(); }

}  // namespace platform
