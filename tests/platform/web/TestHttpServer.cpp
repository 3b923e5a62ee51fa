/*
 * Runs one thread that accepts a connection, reads a full request, records it, asks the handler
 * for a reply and delivers it in the chosen manner. The connection is closed once Serve returns,
 * so a delivery that wants to keep the client waiting must not return early. The test's thread
 * shares only the stop flag, which is atomic, and the list of requests, which is under the mutex.
 * Waits are cut into timed polls so that the thread can be joined.
 */
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace webtest {
namespace {

// The longest an idle server takes to notice that it should stop.
constexpr int kTickMs = 50;
// Bounds every loop of the server, so a test that goes wrong still ends.
constexpr int kPatienceMs = 5000;
constexpr std::size_t kMaxRequestBytes = 1 << 20;

// Binds to port 0, which makes the system pick a free port, and reads the choice back into `port`.
// On failure the test is marked as failed and `port` stays as it was. The caller owns the
// descriptor.
int BoundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ADD_FAILURE() << "could not bind a socket on 127.0.0.1";
    return fd;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Also true when the peer has hung up or the socket has an error; the recv that follows then
// reports it without blocking.
bool Readable(int fd, int milliseconds) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, milliseconds) > 0;
}

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
// connection into an error, where the default signal would end the test process. A client that has
// left is no failure here, as some tests give up on purpose.
void SendAll(int client, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = ::send(client, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string Lower(std::string text) {
  // The parameter is unsigned because tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void ParseHead(std::string_view head, HttpRequest& request) {
  const auto lineEnd = head.find("\r\n");
  const std::string_view first = head.substr(0, lineEnd);
  const auto space = first.find(' ');
  request.method = std::string(first.substr(0, space));
  // In "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from 4.
  request.target = std::string(first.substr(space + 1, first.find(' ', space + 1) - space - 1));
  std::size_t start = lineEnd + 2;
  while (start < head.size()) {
    // The head comes without its final line break, so the last line ends at the end of the text.
    const auto end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line = head.substr(start, end - start);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      // A repeated header overwrites the earlier one.
      request.headers[Lower(std::string(line.substr(0, colon)))] = std::string(value);
    }
    start = end + 2;
  }
}

// The length is passed separately from the body so that CutShort can announce more than it sends.
std::string Head(const HttpReply& reply, std::size_t announcedLength) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nConnection: close\r\n";
  if (reply.sendLength) head += "Content-Length: " + std::to_string(announcedLength) + "\r\n";
  for (const auto& line : reply.headers) head += line + "\r\n";
  return head + "\r\n";
}

}  // namespace

// The socket listens and port_ is set before the thread starts, so Url works and clients can
// connect as soon as the constructor returns.
TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = BoundSocket(port_);
  if (::listen(listener_, 16) != 0) ADD_FAILURE() << "could not listen on 127.0.0.1";
  thread_ = std::thread([this] { Run(); });
}

// The thread must be gone before the listener closes, as Run polls that descriptor until it sees
// the flag.
TestHttpServer::~TestHttpServer() {
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string TestHttpServer::Url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<HttpRequest> TestHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestHttpServer::Run() {
  while (!stopping_) {
    if (!Readable(listener_, kTickMs)) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Serve(client);
    ::close(client);
  }
}

// The request is recorded before the answer goes out, so a client that has its answer will find it
// in Requests. The lock is released first, so a slow delivery does not hold up that call.
// Incomplete requests are not recorded.
void TestHttpServer::Serve(int client) {
  HttpRequest request;
  if (!Read(client, request)) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  Deliver(client, handler_(request));
}

bool TestHttpServer::Read(int client, HttpRequest& request) {
  std::string data;
  std::size_t headEnd = std::string::npos;
  std::size_t wanted = 0;
  char buffer[4096];
  while (data.size() < kMaxRequestBytes) {
    // With the head ending at 50 and a Content-Length of 13, the request is complete at 50 + 4 +
    // 13 = 67 bytes; the 4 is the blank line's "\r\n\r\n".
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) {
      request.body = data.substr(headEnd + 4, wanted);
      return true;
    }
    if (!Readable(client, kPatienceMs)) return false;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(got));
    // Searches all the data so far, because the end marker may be split between two reads. Once it
    // is found, the head is not parsed again.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      ParseHead(std::string_view(data).substr(0, headEnd), request);
      const auto length = request.headers.find("content-length");
      wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
    }
  }
  return false;
}

bool TestHttpServer::ClientStays(int client, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += kTickMs) {
    if (stopping_) return false;
    // Peeking leaves the byte in place; a result of 0 means the client closed its end.
    char byte;
    if (Readable(client, kTickMs) && ::recv(client, &byte, 1, MSG_PEEK) <= 0) return false;
  }
  return true;
}

void TestHttpServer::Deliver(int client, const HttpReply& reply) {
  switch (reply.delivery) {
    case Delivery::Whole:
      SendAll(client, Head(reply, reply.body.size()) + reply.body);
      return;
    case Delivery::Stall:
      // Returning at once would close the connection, which the client would see as an end and not
      // as silence.
      ClientStays(client, kPatienceMs);
      return;
    case Delivery::Trickle:
      SendAll(client, Head(reply, reply.body.size()));
      for (char byte : reply.body) {
        // The pause comes before each byte, so the body moves at about five bytes a second.
        if (!ClientStays(client, 200)) return;
        SendAll(client, std::string_view(&byte, 1));
      }
      return;
    case Delivery::CutShort:
      SendAll(client, Head(reply, reply.body.size() + 100) + reply.body);
      return;
  }
}

// The port was bound but never listened on, so a connection to it is refused.
int ClosedPort() {
  int port = 0;
  const int fd = BoundSocket(port);
  ::close(fd);
  return port;
}

}  // namespace webtest
