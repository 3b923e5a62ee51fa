// The web facility in a browser: the page's fetch(), polled once per frame
// like libcurl on the desktop, under the same rules (WebRules) and caps.
// Supports: GET and PUT over http and https with our headers; file:// URLs,
// read from the game's packed files; the size cap, counted on what arrives;
// the total time-out, the wait for an answer (the nearest the browser has to
// a connect time-out) and the low-speed limit. Redirects: a plain GET follows
// the browser's own (at most 20, to http or https only); a request with our
// headers or a body never does, just as on the desktop.
// The browser adds its own rule: a host that does not allow the page's
// origin (CORS) fails as "the browser refused the request".

#include "platform/web/Web.h"

#include "platform/core/Log.h"
#include "platform/web/WebRules.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace platform {
namespace {

// Starts a fetch; its outcome waits in Module.woofdenFetches[id] until taken.
EM_JS(void, woofden_fetch_start,
      (int id, int put, const char* url, const char* headersJson, const char* body, int bodyLength, double maxBytes,
       double totalMs, double answerMs, double lowBytesPerSecond, double lowSeconds, int follow),
      {
        const done = Module.woofdenFetches || (Module.woofdenFetches = {});
        const finish = (outcome) => { if (!(id in done)) done[id] = outcome; };
        const abort = new AbortController();
        let why = "";
        const stop = (reason) => { why = reason; abort.abort(); };
        const timers = [];
        if (totalMs > 0) timers.push(setTimeout(() => stop("timed out after " + totalMs / 1000 + " s"), totalMs));
        let answered = false;
        if (answerMs > 0)
          timers.push(setTimeout(() => { if (!answered) stop("no answer within " + answerMs / 1000 + " s"); }, answerMs));
        let received = 0;
        let windowStart = Date.now();
        let windowBytes = 0;
        if (lowBytesPerSecond > 0 && lowSeconds > 0) {
          timers.push(setInterval(() => {
            if (!answered) return;
            if (Date.now() - windowStart < lowSeconds * 1000) return;
            if (windowBytes < lowBytesPerSecond * lowSeconds)
              stop("too slow: under " + lowBytesPerSecond + " bytes/s for " + lowSeconds + " s");
            windowStart = Date.now();
            windowBytes = 0;
          }, 250));
        }
        const clear = () => timers.forEach((timer) => { clearTimeout(timer); clearInterval(timer); });
        const init = {
          method: put ? "PUT" : "GET",
          headers: JSON.parse(UTF8ToString(headersJson)),
          redirect: follow ? "follow" : "manual",
          signal: abort.signal,
          cache: "no-store",
          credentials: "omit",
        };
        if (put) init.body = HEAPU8.slice(body, body + bodyLength);
        (async () => {
          const response = await fetch(UTF8ToString(url), init);
          answered = true;
          if (response.type === "opaqueredirect")
            return finish({status: 0, error: "a redirect this request does not follow"});
          const parts = [];
          if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
              const {done: end, value} = await reader.read();
              if (end) break;
              received += value.length;
              windowBytes += value.length;
              if (received > maxBytes) {
                abort.abort();
                return finish({status: response.status, error: "response larger than " + maxBytes + " bytes"});
              }
              parts.push(value);
            }
          }
          const bytes = new Uint8Array(received);
          let at = 0;
          for (const part of parts) { bytes.set(part, at); at += part.length; }
          finish({status: response.status, bytes: bytes, error: ""});
        })().catch((error) => {
          finish({status: 0, error: why || (error && error.name === "TypeError"
                                               ? "the browser refused the request or could not reach the host"
                                               : String(error))});
        }).finally(clear);
      });

// -1 while the fetch runs, else the length of its body (0 when it failed).
EM_JS(int, woofden_fetch_length, (int id), {
  const outcome = (Module.woofdenFetches || {})[id];
  if (!outcome) return -1;
  return outcome.bytes ? outcome.bytes.length : 0;
});

// Copies the finished fetch's body to `into`, its error text to `error` (at most
// errorSize bytes), forgets it, and returns its HTTP status.
EM_JS(int, woofden_fetch_take, (int id, char* into, char* error, int errorSize), {
  const outcome = Module.woofdenFetches[id];
  delete Module.woofdenFetches[id];
  if (outcome.bytes) HEAPU8.set(outcome.bytes, into);
  stringToUTF8(outcome.error || "", error, errorSize);
  return outcome.status;
});

struct Transfer {
  std::shared_ptr<WebRequest> request;
  WebMethod method = WebMethod::Get;
};

struct Session {
  int nextId = 1;
  std::map<int, Transfer> transfers;
  // file:// reads finish at the next poll, like every other transfer.
  struct FileRead {
    std::shared_ptr<WebRequest> request;
    std::string path;
    std::size_t maxBytes;
  };
  std::vector<FileRead> files;
};

Session& TheSession() {
  static Session session;
  return session;
}

std::string HeadersJson(const WebOptions& options) {
  std::string json = "{";
  for (const auto& header : options.headers) {
    if (json.size() > 1) json += ",";
    json += "\"" + header.name + "\":\"";
    for (const char c : header.value) {
      if (c == '"' || c == '\\') json += '\\';
      json += c;
    }
    json += "\"";
  }
  return json + "}";
}

std::string FilePath(std::string_view url) {
  std::string path(url.substr(url.find("://") + 3));
  // file://localhost/x and file:///x name the same file.
  if (path.rfind("localhost/", 0) == 0) path.erase(0, 9);
  return path;
}

}  // namespace

std::shared_ptr<WebRequest> Web::Get(std::string_view url, const WebOptions& options) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::string(url)));
  Session& session = TheSession();
  std::string refusal = WebRules::Refusal(url, options);
  if (refusal.empty() && !WebRules::IsHttp(url) && !WebRules::IsFile(url))
    refusal = "protocol not allowed: only http, https and file";
  if (!refusal.empty()) {
    log::Warning(WebRules::Describe(options.method, url) + " refused: " + refusal + ".");
    request->Fail(0, std::move(refusal));
    return request;
  }
  if (WebRules::IsFile(url)) {
    session.files.push_back({request, FilePath(url), options.maxBytes});
    return request;
  }
  const int id = session.nextId++;
  const bool follow = options.method == WebMethod::Get && options.headers.empty() && options.maxRedirects > 0;
  const std::string target(url);
  woofden_fetch_start(id, options.method == WebMethod::Put ? 1 : 0, target.c_str(), HeadersJson(options).c_str(),
                      options.body.data(), static_cast<int>(options.body.size()),
                      static_cast<double>(options.maxBytes), static_cast<double>(WebRules::Milliseconds(options.totalTimeoutSeconds)),
                      static_cast<double>(WebRules::Milliseconds(options.connectTimeoutSeconds)),
                      static_cast<double>(options.lowSpeedBytesPerSecond), static_cast<double>(options.lowSpeedSeconds),
                      follow ? 1 : 0);
  session.transfers.emplace(id, Transfer{request, options.method});
  return request;
}

void Web::Poll() {
  Session& session = TheSession();
  auto files = std::move(session.files);
  session.files.clear();
  for (auto& [request, path, maxBytes] : files) {
    std::ifstream file(path, std::ios::binary);
    std::string body;
    if (file) body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const std::string failure = !file                   ? "could not read the file"
                                : body.size() > maxBytes ? "response larger than " + std::to_string(maxBytes) + " bytes"
                                                         : std::string();
    if (failure.empty()) {
      request->Succeed(0, std::move(body));
      continue;
    }
    log::Warning(WebRules::Describe(WebMethod::Get, request->url()) + " failed: " + failure + ".");
    request->Fail(0, failure);
  }
  for (auto it = session.transfers.begin(); it != session.transfers.end();) {
    const int length = woofden_fetch_length(it->first);
    if (length < 0) {
      ++it;
      continue;
    }
    std::string body(static_cast<std::size_t>(length), '\0');
    char error[256] = {};
    const long status = woofden_fetch_take(it->first, body.data(), error, sizeof error);
    std::string failure = error;
    if (failure.empty() && (status < 200 || status > 299)) failure = WebRules::StatusReason(status);
    Transfer transfer = std::move(it->second);
    it = session.transfers.erase(it);
    if (failure.empty()) {
      transfer.request->Succeed(status, std::move(body));
      continue;
    }
    log::Warning(WebRules::Describe(transfer.method, transfer.request->url()) + " failed: " + failure + ".");
    transfer.request->Fail(status, std::move(failure));
  }
}

bool Web::WaitFor(const WebRequest& request, double) {
  // The page's main thread may not wait: the answer comes in a later frame.
  Poll();
  return request.isDone();
}

std::size_t Web::InFlight() { return TheSession().transfers.size() + TheSession().files.size(); }

}  // namespace platform
