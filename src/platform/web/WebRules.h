#pragma once
// What every transport of the web facility holds to, the desktop's libcurl
// and the browser's fetch alike: which requests may start, and how they are
// named in the log (never with a token, a password or a query).

#include "platform/web/Web.h"

#include <string>
#include <string_view>

namespace platform::WebRules {

// The URL as it may appear in the log: no user, password, query or fragment.
std::string LoggableUrl(std::string_view url);
// "Web GET http://host/path", for the log.
std::string Describe(WebMethod method, std::string_view url);
std::string SecondsText(double seconds);
// Zero or less stays 0 (no limit); anything above rounds to at least 1 ms.
long Milliseconds(double seconds);
bool IsHttp(std::string_view url);
bool IsFile(std::string_view url);
// Why the request may not start at all (a PUT off http, a header that could
// smuggle another); empty when it may.
std::string Refusal(std::string_view url, const WebOptions& options);
// "HTTP 503", saying so when it is a redirect the request does not follow.
std::string StatusReason(long status);

}  // namespace platform::WebRules
