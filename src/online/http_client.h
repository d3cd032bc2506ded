#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace online {

struct HttpResponse {
    // False when no HTTP answer came back (refused, unreachable, TLS refused, time limit).
    bool transportOk = false;
    long status = 0;
    std::string body;
    // Why the transfer failed, in general words: never the address or a header.
    std::string error;

    bool Succeeded() const { return transportOk && status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string url;             // http:// or https:// only; other schemes are refused
    std::string method = "GET";  // GET, POST, PUT or DELETE
    std::string body;            // sent as it is (the caller names its type in a header)
    std::vector<std::string> headers;
    std::chrono::milliseconds timeout{10000};
    // A longer body ends the transfer as a failure rather than filling memory.
    size_t maxBodyBytes = 1 << 20;
    // Set: the request is a POST of this body (send the Content-Type among the headers).
    std::optional<std::string> postBody;
};

namespace detail {
struct HttpCallState;
}

// The answer still to come of one request. Dropping it, or Cancel(), withdraws the request: its
// callback never runs and the transfer is aborted.
class HttpCall {
  public:
    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<detail::HttpCallState> state) : state_(std::move(state)) {}
    HttpCall(HttpCall&&) noexcept = default;
    HttpCall& operator=(HttpCall&& other) noexcept;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall() { Cancel(); }

    void Cancel();
    // The callback has not run yet and the call was not cancelled.
    bool IsPending() const;

  private:
    std::shared_ptr<detail::HttpCallState> state_;
};

// HTTP requests on a worker thread of the client's own (libcurl); every answer is handed to the
// main thread through framework::MainThreadDispatcher and its callback runs there, in the next
// frame. Certificates and host names are verified, redirects are not followed, and nothing of a
// request's address, headers or body is logged. Destroying the client aborts what is in flight
// and no callback of it runs afterwards.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. A request that cannot be sent (not a web address) is answered too, as a
    // transport failure, in the next frame. Without a dispatcher no answer can reach the main
    // thread: the loss is logged and the owner's own time limit ends the wait.
    HttpCall Get(HttpRequest request, Callback onDone);
    // The request with its own method and body; otherwise as Get.
    HttpCall Send(HttpRequest request, Callback onDone);

  private:
    class Worker;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<Worker> worker_;
};

}  // namespace online
