#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace services {

class RateLimiter;

// One HTTP answer. Bodies are JSON unless `contentType` says otherwise.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Reply Json(int status, std::string body);
    // {"error":code,"message":message}: what the caller may know, never internals.
    static Reply Error(int status, std::string_view code, std::string_view message);
};

// What a handler sees of a request: the decoded path parameters of its route template, query
// values, body, the caller's address and the authenticated user when the route needs one.
struct RequestContext {
    const httplib::Request& raw;
    std::vector<std::string> params;
    std::string remoteAddress;  // the player's address, through a trusted proxy too
    std::optional<std::int64_t> userId;

    std::optional<std::string> Query(const std::string& key) const;
    std::optional<std::string> BearerToken() const;
    const std::string& Body() const;
};

enum class Access {
    Public,    // anyone
    User,      // a valid access token
    Loopback,  // only from this machine (health and metrics)
};

struct HttpLimits {
    // Addresses of TLS proxies in front of the server: only their X-Forwarded-For is believed.
    std::vector<std::string> trustedProxies;
    // Each open keep-alive connection holds a thread until it idles out (the timeout below).
    int threads = 16;
    std::size_t maxBodyBytes = 16 * 1024;
    std::chrono::seconds timeout{5};
};

struct TlsFiles {
    std::string certificate;
    std::string privateKey;
    bool Enabled() const { return !certificate.empty(); }
};

// Counters per route template and status, for /metrics.
class RequestMetrics {
  public:
    void Record(const std::string& route, int status, std::chrono::microseconds latency);
    std::string PrometheusText() const;

  private:
    struct Counter {
        std::uint64_t count = 0;
        double seconds = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, Counter> counters_;
};

// cpp-httplib with the settings every service needs: TCP_NODELAY (without it each answer waits
// for the peer's delayed ACK), a bounded thread pool, a body limit, timeouts, JSON errors, and an
// access log that names the route template, status, latency and a hash of the user only: never a
// token, password, full address or query.
class HttpService {
  public:
    using Handler = std::function<Reply(RequestContext&)>;
    // Finds the user of a bearer token; absent for an unknown, expired or revoked one.
    using Authenticator = std::function<std::optional<std::int64_t>(std::string_view token)>;
    using UserHasher = std::function<std::string(std::int64_t userId)>;

    HttpService(HttpLimits limits, TlsFiles tls);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    void SetAuthenticator(Authenticator authenticator) { authenticate_ = std::move(authenticator); }
    void SetUserHasher(UserHasher hasher) { hashUser_ = std::move(hasher); }
    // At most `perMinute` requests a minute from one address, on every route. This machine's own
    // requests (tests, benchmarks, health checks) are not counted unless a proxy forwarded them.
    void SetAddressLimit(int perMinute, std::function<std::int64_t()> now);
    // `pattern` is a path template such as "/v1/users/{id}": each "{…}" takes one whole segment.
    void Route(std::string method, std::string pattern, Access access, Handler handler);

    // Binds to host:port (port 0: any free port) and serves on a thread of its own.
    bool Start(const std::string& host, int port);
    void Stop();
    int Port() const { return port_; }
    const RequestMetrics& Metrics() const { return metrics_; }
    bool Valid() const;

  private:
    struct RouteEntry {
        std::string method;
        std::string pattern;
        std::vector<std::string> segments;
        Access access;
        Handler handler;
    };
    Reply Dispatch(const httplib::Request& request);
    Reply Serve(const httplib::Request& request, std::string& routeName,
                std::optional<std::int64_t>& user);

    HttpLimits limits_;
    std::unique_ptr<httplib::Server> server_;
    std::vector<RouteEntry> routes_;
    Authenticator authenticate_;
    UserHasher hashUser_;
    std::unique_ptr<RateLimiter> addressLimiter_;
    int requestsPerMinute_ = 0;
    std::function<std::int64_t()> now_;
    RequestMetrics metrics_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = 0;
};

// The path of a request target split into percent-decoded segments; absent for a malformed
// escape. "/lb/a%2Fb/pipe/" is {"lb", "a/b", "pipe", ""}.
std::optional<std::vector<std::string>> DecodePathSegments(std::string_view target);

bool IsLoopbackAddress(std::string_view address);

// The address a request comes from: the connection's peer, or, when that peer is a trusted
// proxy, the last address the proxy appended to X-Forwarded-For.
std::string ClientAddress(const httplib::Request& request,
                          const std::vector<std::string>& trustedProxies);

}  // namespace services
