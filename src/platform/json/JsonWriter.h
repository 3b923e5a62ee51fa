#pragma once
// Records are written member by member into an ordered JSON object, so the
// text keeps their fields in declaration order.

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

using JsonWriter = nlohmann::ordered_json;

// A float as the shortest decimal that reads back to the same float: 0.1f is
// written "0.1", not "0.10000000149011612".
double JsonFloat(float value);

// Compact text of a written record.
std::string JsonText(const JsonWriter& record);

}  // namespace platform
