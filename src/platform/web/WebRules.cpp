/*
 * Decides from text alone whether a request may start and how it is worded in the log. Refusal
 * tests the method against the URL's scheme, then each header in turn, and returns the first
 * objection as text. The functions share no state, so they can be called in any order.
 */
#include "platform/web/WebRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace platform::WebRules {
namespace {

std::string Scheme(std::string_view url) {
  if (url.find("://") == std::string_view::npos) return {};
  std::string scheme(url.substr(0, url.find("://")));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

bool IsHeaderName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return c > ' ' && c < 0x7F && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
  });
}

// The explicit length 3 keeps the zero byte in the searched set; without it the view would end
// before that byte and a value holding one would pass.
bool IsHeaderValue(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos; }

}  // namespace

std::string LoggableUrl(std::string_view url) {
  // Cut first, so that an '@' or a slash inside the query cannot mislead the search for the host
  // below.
  url = url.substr(0, url.find_first_of("?#"));
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::string(url);
  const auto hostStart = schemeEnd + 3;
  const auto at = url.substr(hostStart, url.find('/', hostStart) - hostStart).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, hostStart)) + std::string(url.substr(hostStart + at + 1));
}

std::string Describe(WebMethod method, std::string_view url) {
  return std::string("Web ") + (method == WebMethod::Put ? "PUT " : "GET ") + LoggableUrl(url);
}

std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

long Milliseconds(double seconds) {
  if (seconds <= 0) return 0;
  // 0.0001 s would round to 0, which means no limit, so it is raised to 1.
  return std::max(1L, static_cast<long>(std::llround(seconds * 1000.0)));
}

bool IsHttp(std::string_view url) {
  const std::string scheme = Scheme(url);
  return scheme == "http" || scheme == "https";
}

bool IsFile(std::string_view url) { return Scheme(url) == "file"; }

std::string Refusal(std::string_view url, const WebOptions& options) {
  if (options.method == WebMethod::Put && !IsHttp(url)) return "PUT works over http and https only";
  for (const auto& header : options.headers) {
    if (!IsHeaderName(header.name)) return "refused a header whose name is empty or not a plain token";
    if (!IsHeaderValue(header.value)) return "refused the header " + header.name + ": its value holds a line break";
  }
  return {};
}

std::string StatusReason(long status) {
  const std::string reason = "HTTP " + std::to_string(status);
  if (status >= 300 && status < 400) return reason + " (a redirect this request does not follow)";
  return reason;
}

}  // namespace platform::WebRules
