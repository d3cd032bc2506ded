#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace online_test {

// A real HTTP server on 127.0.0.1 and a free port, answering with whatever the test sets; for
// the answers our own services never give (broken bodies, a stall, a 500).
class TestHttpServer {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Plain HTTP, or the server given (an httplib::SSLServer).
    explicit TestHttpServer(std::unique_ptr<httplib::Server> server = nullptr)
        : owned_(server ? std::move(server) : std::make_unique<httplib::Server>()),
          server_(*owned_) {
        server_.set_tcp_nodelay(true);
        // One request per connection: stopping then never waits for an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                handler = handler_;
                targets_.push_back(request.target);
                contentTypes_.push_back(request.get_header_value("Content-Type"));
            }
            ++requests_;
            if (handler) handler(request, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping works only once the server runs.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestHttpServer() { Stop(); }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Stop() {
        ReleaseStalls();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        const bool tls = dynamic_cast<const httplib::SSLServer*>(&server_) != nullptr;
        return (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
    }
    void SetHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // Answers with `status` and `body` as JSON.
    void Answer(int status, std::string body) {
        SetHandler([status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    // Holds every request unanswered until ReleaseStalls() (or the end of the test).
    void Stall() {
        SetHandler([this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(stallMutex_);
            stallReleased_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            response.set_content("{}", "application/json");
        });
    }
    void ReleaseStalls() {
        {
            std::lock_guard lock(stallMutex_);
            released_ = true;
        }
        stallReleased_.notify_all();
    }

    int Requests() const { return requests_; }
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<std::string> ContentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

  private:
    std::unique_ptr<httplib::Server> owned_;
    httplib::Server& server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> targets_;
    std::vector<std::string> contentTypes_;
    std::atomic<int> requests_{0};
    std::mutex stallMutex_;
    std::condition_variable stallReleased_;
    bool released_ = false;
};

// The time service's answer for `dateTime`.
inline std::string TimeAnswer(const std::string& dateTime, int code = 0) {
    return "{\"code\":" + std::to_string(code) + ",\"data\":{\"dateTime\":\"" + dateTime + "\"}}";
}

}  // namespace online_test
