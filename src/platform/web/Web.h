#pragma once
// HTTP(S) and file:// transfers through libcurl, never blocking the frame:
// Get starts one, the frame loop calls Poll once per frame, and the caller
// watches its request's isDone(). Main thread only.
//
// What it allows: http, https and file URLs; redirects to http and https
// only, and only for plain GETs (a request with our headers or a body is
// never sent on to wherever a redirect points). TLS certificates are always
// verified.

#include "platform/web/WebRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class WebMethod { Get, Put };

struct WebHeader {
  std::string name;
  std::string value;  // never logged: tokens travel here
};

struct WebOptions {
  WebMethod method = WebMethod::Get;
  std::string body{};  // sent with Put; give its Content-Type in `headers`
  std::vector<WebHeader> headers{};

  // Zero or less switches a limit off.
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  // A transfer slower than this many bytes a second for lowSpeedSeconds is given up.
  long lowSpeedBytesPerSecond = 1;
  long lowSpeedSeconds = 15;

  // A larger response fails instead of filling memory. Pictures need a larger cap.
  std::size_t maxBytes = 1048576;
  int maxRedirects = 3;
};

class Web {
 public:
  // Starts a transfer (a PUT too, with options.method). A request that cannot
  // even start, such as one with a line break in a header, comes back done and failed.
  static std::shared_ptr<WebRequest> Get(std::string_view url, const WebOptions& options = {});

  // Moves every transfer on without waiting and finishes those that are done.
  static void Poll();

  // Polls until `request` is done or maxSeconds have passed; whether it is done.
  // For tools and tests: the game itself never blocks on the network.
  static bool WaitFor(const WebRequest& request, double maxSeconds);

  // Transfers started and not yet finished.
  static std::size_t InFlight();
};

}  // namespace platform
