#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web tests: one thread, one
// connection at a time, every connection closed after its answer. The answer
// can also misbehave the ways real servers do: stall, trickle, cut off.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace webtest {

struct HttpRequest {
  std::string method;
  std::string target;                         // path and query, as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

enum class Delivery {
  Whole,     // the answer at once
  Stall,     // nothing at all after the request, until the client gives up
  Trickle,   // the body one byte at a time, slowly
  CutShort,  // a Content-Length that promises more than is sent, then the connection closes
};

struct HttpReply {
  int status = 200;
  std::string body{};
  std::vector<std::string> headers{};  // extra lines, "Location: /there"
  Delivery delivery = Delivery::Whole;
  bool sendLength = true;  // false: the body ends when the connection closes
};

class TestHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  // The handler runs on the server's thread.
  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string Url(std::string_view target) const;
  // Every request the server has read so far.
  std::vector<HttpRequest> Requests() const;

 private:
  void Run();
  void Serve(int client);
  bool Read(int client, HttpRequest& request);
  void Deliver(int client, const HttpReply& reply);
  // Waits up to `milliseconds`; false once the client has gone or the server stops.
  bool ClientStays(int client, int milliseconds);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace webtest
