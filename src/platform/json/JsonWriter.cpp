#include "platform/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace platform {

double JsonFloat(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities or NaN
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  if (error == std::errc()) std::from_chars(text, end, widened);
  return widened;
}

std::string JsonText(const JsonWriter& record) {
  // Replacement keeps a record with a broken UTF-8 text savable instead of throwing.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
