/*
 * Fetches and uploads data over http, https and file URLs with libcurl, which is opened at run
 * time instead of linked. Web::Get checks the request, sets up an easy handle and adds it to one
 * shared multi handle; nothing moves until Web::Poll drives that handle, collects finished
 * transfers and answers their requests. Web::WaitFor repeats Poll until one request is done or
 * time runs out. The session and its map of running transfers are shared without a lock, so calls
 * belong on one thread.
 */
#include "platform/web/Web.h"

#include "platform/core/Log.h"
#include "platform/web/WebRules.h"

// The declarations alone: the library itself is opened on the first request.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <sstream>

namespace platform {
namespace {

using WebRules::Describe;
using WebRules::Milliseconds;
using WebRules::SecondsText;
using WebRules::StatusReason;

// libcurl and what it loads (OpenSSL, GnuTLS, Kerberos, LDAP, SSH: some forty
// libraries) cost megabytes of memory and milliseconds of start-up to link,
// so the game opens it with its first request: a run that never goes online
// never loads it.
struct LibCurl {
  // The types come from curl's header by decltype, which creates no link-time reference. A pointer
  // stays null if its symbol was not found, so call through them only once `failure` is known to
  // be empty.
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string failure;  // why it could not be opened, or empty

  LibCurl() {
    // RTLD_NOW resolves the library's symbols here, so a broken installation shows up as a failure
    // now and not in the middle of a transfer. The handle is not kept or closed: the pointers must
    // stay valid until the process ends.
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = ::dlerror();
      failure = why != nullptr ? why : "libcurl.so.4 not found";
      return;
    }
    // Looks up one symbol and casts it to the type of the member it fills. Only the first missing
    // name is recorded, though the remaining lookups still run.
    const auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
      if (function == nullptr && failure.empty()) failure = std::string("libcurl lacks ") + name;
    };
    find(easy_cleanup, "curl_easy_cleanup");
    find(easy_getinfo, "curl_easy_getinfo");
    find(easy_init, "curl_easy_init");
    find(easy_setopt, "curl_easy_setopt");
    find(easy_strerror, "curl_easy_strerror");
    find(global_cleanup, "curl_global_cleanup");
    find(global_init, "curl_global_init");
    find(multi_add_handle, "curl_multi_add_handle");
    find(multi_cleanup, "curl_multi_cleanup");
    find(multi_info_read, "curl_multi_info_read");
    find(multi_init, "curl_multi_init");
    find(multi_perform, "curl_multi_perform");
    find(multi_poll, "curl_multi_poll");
    find(multi_remove_handle, "curl_multi_remove_handle");
    find(slist_append, "curl_slist_append");
    find(slist_free_all, "curl_slist_free_all");
  }
};

// Opened on the first call and kept; a failed load is remembered too, so it is not tried again in
// the same run.
const LibCurl& Lib() {
  static const LibCurl library;
  return library;
}

// One transfer's libcurl side; it lives until the transfer is finished.
struct Transfer {
  // Shared with the caller, so the request outlives the transfer or the caller's own pointer,
  // whichever goes first.
  std::shared_ptr<WebRequest> request;
  // A copy, because libcurl reads the body from here long after Web::Get has returned.
  WebOptions options;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  // Set by Receive when it stops the transfer, so that TransportReason can tell the cap from other
  // write errors.
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  // libcurl holds the address of this object and of its error buffer, and the destructor frees the
  // handles, so a copy would free them twice.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The null checks also cover a transfer refused before Start, when libcurl may not be loaded and
  // these pointers cannot be called.
  ~Transfer() {
    if (headers != nullptr) Lib().slist_free_all(headers);
    if (easy != nullptr) Lib().easy_cleanup(easy);
  }
};

// Owns the multi handle and the transfers added to it. When the multi handle is null the map stays
// empty, since Refusal turns requests away before they start.
class Session {
 public:
  Session() {
    // Using Lib() inside this constructor completes the library object first, so at exit it is
    // destroyed after the session, whose destructor still calls through it.
    if (!Lib().failure.empty()) {
      log::Error("The web facility could not load libcurl (" + Lib().failure + "); every request will fail.");
      return;
    }
    const CURLcode init = Lib().global_init(CURL_GLOBAL_DEFAULT);
    if (init == CURLE_OK) multi_ = Lib().multi_init();
    if (multi_ == nullptr) log::Error("The web facility could not start libcurl; every request will fail.");
  }
  // The order matters: easy handles leave the multi handle, then are freed with their transfers,
  // then the multi handle goes, and libcurl's global state last. Requests still running at this
  // point get no answer.
  ~Session() {
    for (auto& [easy, transfer] : transfers_) Lib().multi_remove_handle(multi_, easy);
    transfers_.clear();
    if (multi_ != nullptr) Lib().multi_cleanup(multi_);
    if (Lib().failure.empty()) Lib().global_cleanup();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CURLM* multi() const { return multi_; }
  std::map<CURL*, std::unique_ptr<Transfer>>& transfers() { return transfers_; }

 private:
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

// Lets Poll and InFlight return early without calling TheSession(), which would load libcurl just
// to find nothing to do.
bool sessionStarted = false;

// Started by the first request: starting libcurl starts OpenSSL, megabytes
// that a run that never goes online does without.
Session& TheSession() {
  static Session session;
  sessionStarted = true;
  return session;
}

// Why the request may not start at all; empty when it may.
std::string Refusal(std::string_view url, const WebOptions& options) {
  // Asking for the session is what starts libcurl, so even a request that the rules then refuse
  // has loaded it.
  if (TheSession().multi() == nullptr) return "the web facility is unavailable";
  return WebRules::Refusal(url, options);
}

// libcurl's write callback. Returning fewer bytes than it was given makes libcurl end the transfer
// with CURLE_WRITE_ERROR.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // libcurl 7.88 checks its own size limit only against a Content-Length the
  // server chose to send, so the cap is held here, on what actually arrives.
  if (bytes > transfer.options.maxBytes - transfer.received.size()) {
    transfer.overCap = true;
    return 0;
  }
  transfer.received.append(data, bytes);
  return bytes;
}

bool AddHeaders(Transfer& transfer) {
  for (const auto& header : transfer.options.headers) {
    // "Name;" is libcurl's way to send a header with an empty value.
    const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    // A failed append returns null but leaves the old list intact, so the result is checked before
    // it replaces `headers`; otherwise the destructor could not free the earlier entries.
    curl_slist* grown = Lib().slist_append(transfer.headers, line.c_str());
    if (grown == nullptr) return false;
    transfer.headers = grown;
  }
  return true;
}

// Needs AddHeaders to have run, since the header list is handed over here. The transfer must stay
// at the same address from now on: libcurl keeps pointers to it, to its error buffer and to its
// body. Options are passed through a variadic function, so numbers must be exactly long or
// curl_off_t.
void Configure(Transfer& transfer, const std::string& url) {
  CURL* easy = transfer.easy;
  const WebOptions& options = transfer.options;
  Lib().easy_setopt(easy, CURLOPT_URL, url.c_str());
  Lib().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  Lib().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  Lib().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Lib().easy_setopt(easy, CURLOPT_USERAGENT, "Woofden");
  Lib().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  Lib().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Our headers may carry a token and a body is the player's data: neither
  // goes on to a host a redirect names, so only plain GETs follow one.
  const bool follow = options.method == WebMethod::Get && options.headers.empty() && options.maxRedirects > 0;
  Lib().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
  // To libcurl -1 means unlimited redirects, so negative counts are raised to 0.
  Lib().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
  Lib().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  Lib().easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
  // The limit needs both a rate and a duration; if either is missing, both are sent as 0, which
  // turns it off.
  const bool lowSpeed = options.lowSpeedBytesPerSecond > 0 && options.lowSpeedSeconds > 0;
  Lib().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, lowSpeed ? options.lowSpeedBytesPerSecond : 0L);
  Lib().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, lowSpeed ? options.lowSpeedSeconds : 0L);
  Lib().easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
  Lib().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  Lib().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  if (options.method == WebMethod::Put) {
    // POSTFIELDS alone would make this a POST; the custom verb changes it to PUT. libcurl does not
    // copy the body, and the explicit size lets it contain zero bytes.
    Lib().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    Lib().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.options.body.data());
    Lib().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.options.body.size()));
  }
}

curl_off_t InfoMicroseconds(CURL* easy, CURLINFO info) {
  // Stays 0 if libcurl cannot supply the timing.
  curl_off_t value = 0;
  Lib().easy_getinfo(easy, info, &value);
  return value;
}

// libcurl reports all three of its limits as one code; the timings tell them apart.
std::string TimeoutReason(const Transfer& transfer) {
  const WebOptions& options = transfer.options;
  const curl_off_t elapsedMs = InfoMicroseconds(transfer.easy, CURLINFO_TOTAL_TIME_T) / 1000;
  const long totalMs = Milliseconds(options.totalTimeoutSeconds);
  constexpr long kClockSlackMs = 20;
  // The total limit is tested first, with slack for a clock that reads slightly short. For a limit
  // of 10000 ms, 9985 elapsed counts as the total time-out (10005 with slack), but 9970 gives 9990
  // and falls through to the other two.
  if (totalMs > 0 && elapsedMs + kClockSlackMs >= totalMs) {
    return "timed out after " + SecondsText(options.totalTimeoutSeconds) + " s";
  }
  // This timing stays zero until the connection, TLS included, is ready to carry the request, so
  // zero means the connect limit struck.
  if (InfoMicroseconds(transfer.easy, CURLINFO_PRETRANSFER_TIME_T) == 0) {
    return "could not connect within " + SecondsText(options.connectTimeoutSeconds) + " s";
  }
  return "too slow: under " + std::to_string(options.lowSpeedBytesPerSecond) + " bytes/s for " +
         std::to_string(options.lowSpeedSeconds) + " s";
}

// Codes without wording of their own, and write errors not caused by the cap, fall through to
// libcurl's detailed message, or to its general text for the code if the buffer is empty.
std::string TransportReason(const Transfer& transfer, CURLcode code) {
  switch (code) {
    case CURLE_WRITE_ERROR:
      if (transfer.overCap) return "response larger than " + std::to_string(transfer.options.maxBytes) + " bytes";
      break;
    case CURLE_OPERATION_TIMEDOUT: return TimeoutReason(transfer);
    case CURLE_COULDNT_CONNECT: return "could not connect to host";
    case CURLE_COULDNT_RESOLVE_HOST: return "could not resolve host";
    case CURLE_URL_MALFORMAT: return "malformed URL";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "protocol not allowed: only http, https and file, and redirects to http and https";
    case CURLE_TOO_MANY_REDIRECTS:
      return "more than " + std::to_string(transfer.options.maxRedirects) + " redirects";
    case CURLE_PARTIAL_FILE: return "response cut short";
    case CURLE_GOT_NOTHING: return "the server closed the connection without answering";
    case CURLE_FILE_COULDNT_READ_FILE: return "could not read the file";
    case CURLE_PEER_FAILED_VERIFICATION: return "the server's TLS certificate is not trusted";
    default: break;
  }
  const std::string detail = transfer.errorBuffer;
  return detail.empty() ? std::string(Lib().easy_strerror(code)) : detail;
}

struct Outcome {
  long status = 0;
  std::string failure;  // empty: it succeeded
};

Outcome Judge(const Transfer& transfer, CURLcode code) {
  Outcome outcome;
  Lib().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
  if (code != CURLE_OK) {
    outcome.failure = TransportReason(transfer, code);
  } else if (outcome.status != 0 && (outcome.status < 200 || outcome.status > 299)) {
    outcome.failure = StatusReason(outcome.status);
  }
  if (!outcome.failure.empty()) {
    log::Warning(Describe(transfer.options.method, transfer.request->url()) + " failed: " + outcome.failure + ".");
  }
  return outcome;
}

// Hands the transfer to libcurl; why it could not, or empty.
std::string Start(Session& session, Transfer& transfer) {
  // On any failure below, the caller's Transfer frees whatever was already made.
  transfer.easy = Lib().easy_init();
  if (transfer.easy == nullptr || !AddHeaders(transfer)) return "libcurl is out of memory";
  Configure(transfer, transfer.request->url());
  if (Lib().multi_add_handle(session.multi(), transfer.easy) != CURLM_OK) return "libcurl refused the transfer";
  return {};
}

}  // namespace

// A refused request is still returned, already failed with status 0, so callers handle refusals
// and later failures the same way.
std::shared_ptr<WebRequest> Web::Get(std::string_view url, const WebOptions& options) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::string(url)));
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->options = options;
  Session& session = TheSession();
  std::string refusal = Refusal(url, options);
  if (refusal.empty()) refusal = Start(session, *transfer);
  if (!refusal.empty()) {
    log::Warning(Describe(options.method, url) + " refused: " + refusal + ".");
    request->Fail(0, std::move(refusal));
    return request;
  }
  CURL* easy = transfer->easy;
  // The easy handle is the key because libcurl's completion messages name it. Moving the
  // unique_ptr leaves the Transfer where it is, so the pointers given out in Configure stay valid.
  session.transfers().emplace(easy, std::move(transfer));
  return request;
}

void Web::Poll() {
  if (!sessionStarted) return;
  Session& session = TheSession();
  if (session.multi() == nullptr) return;
  int running = 0;
  Lib().multi_perform(session.multi(), &running);
  int queued = 0;
  while (CURLMsg* message = Lib().multi_info_read(session.multi(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Both values are copied out first, because removing the handle invalidates the message.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    Lib().multi_remove_handle(session.multi(), easy);
    auto found = session.transfers().find(easy);
    if (found == session.transfers().end()) continue;
    // Taken out of the map before the request is answered; the handle and buffers are freed at the
    // end of this pass, after Judge has read them.
    const std::unique_ptr<Transfer> transfer = std::move(found->second);
    session.transfers().erase(found);
    Outcome outcome = Judge(*transfer, code);
    if (outcome.failure.empty()) {
      transfer->request->Succeed(outcome.status, std::move(transfer->received));
    } else {
      transfer->request->Fail(outcome.status, std::move(outcome.failure));
    }
  }
}

// Polls at least once, even for a zero or negative wait. Other transfers advance and finish here
// too, and returning false leaves this one running.
bool Web::WaitFor(const WebRequest& request, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(0.0, maxSeconds)));
  for (;;) {
    Poll();
    if (request.isDone()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || TheSession().multi() == nullptr) return false;
    // Sleeps until there is network activity, but for at most 50 ms at a time: with 120 ms left it
    // waits up to 50, then polls and checks the deadline again.
    Lib().multi_poll(TheSession().multi(), nullptr, 0, static_cast<int>(std::min<long>(left.count(), 50)), nullptr);
  }
}

std::size_t Web::InFlight() { return sessionStarted ? TheSession().transfers().size() : 0; }

}  // namespace platform
