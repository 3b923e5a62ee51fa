#pragma once
// A forgiving reader of JSON: a member or element that is not there reads as an
// absent node, and an absent node reads as "", 0, 0.0 or false. Game code
// never has to check before it reads.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonNode {
 public:
  JsonNode();  // absent

  // The parsed document, or nothing (with the parser's reason in `error`) when the text is not JSON.
  static std::optional<JsonNode> TryParse(std::string_view text, std::string* error = nullptr);
  // The parsed document, or an absent node when the text is not JSON.
  static JsonNode Parse(std::string_view text);

  JsonNode operator[](std::string_view member) const;
  JsonNode operator[](std::size_t index) const;

  bool Exists() const { return node_ != nullptr; }
  bool IsNull() const;  // absent, or JSON null
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;

  // Elements of an array or members of an object; 0 otherwise.
  std::size_t Count() const;
  // The elements of an array in order; empty for anything else.
  std::vector<JsonNode> Elements() const;
  bool HasMember(std::string_view member) const;
  // The member names of an object in document order; empty for anything else.
  std::vector<std::string> MemberNames() const;

  // Text of a string, a number's or boolean's own text; "" otherwise.
  std::string AsString() const;
  // A number (truncated towards zero, clamped to int), or a string that holds one; 0 otherwise.
  int AsInt() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  // true, a non-zero number, or the text "true"; false otherwise.
  bool AsBool() const;

  // The node as compact JSON text; "null" for an absent node.
  std::string ToJson() const;

 private:
  JsonNode(std::shared_ptr<const nlohmann::ordered_json> document, const nlohmann::ordered_json* node);

  std::shared_ptr<const nlohmann::ordered_json> document_;
  const nlohmann::ordered_json* node_ = nullptr;
};

}  // namespace platform
