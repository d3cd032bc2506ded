/*
 * Answers GET, POST, PUT and DELETE through one catch-all handler and does the routing itself. A
 * request goes to Dispatch, which times it, turns exceptions into a 500 and writes the metrics and
 * the log line; inside it, Serve applies the address limit, decodes the path, picks a route,
 * checks access and calls the handler. Server threads read the route table, the authenticator, the
 * hasher and the limiter settings without a lock, so these must be set before Start. The metrics
 * have a mutex of their own.
 */
#include "core/http_service.h"

#include "core/rate_limiter.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace services {

Reply Reply::Json(int status, std::string body) {
    return Reply{status, std::move(body), "application/json"};
}

Reply Reply::Error(int status, std::string_view code, std::string_view message) {
    const nlohmann::ordered_json body = {{"error", code}, {"message", message}};
    return Json(status, body.dump());
}

std::optional<std::string> RequestContext::Query(const std::string& key) const {
    if (!raw.has_param(key)) return std::nullopt;
    return raw.get_param_value(key);
}

std::optional<std::string> RequestContext::BearerToken() const {
    const std::string header = raw.get_header_value("Authorization");
    static constexpr std::string_view kScheme = "Bearer ";
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    return header.substr(kScheme.size());
}

const std::string& RequestContext::Body() const {
    return raw.body;
}

void RequestMetrics::Record(const std::string& route, int status,
                            std::chrono::microseconds latency) {
    std::lock_guard lock(mutex_);
    Counter& counter = counters_[{route, status}];
    ++counter.count;
    counter.seconds += latency.count() / 1e6;
}

std::string RequestMetrics::PrometheusText() const {
    std::lock_guard lock(mutex_);
    std::string text =
        "# TYPE brindle_http_requests_total counter\n"
        "# TYPE brindle_http_request_seconds_sum counter\n";
    for (const auto& [key, counter] : counters_) {
        const std::string labels =
            "{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"}";
        text += "brindle_http_requests_total" + labels + ' ' + std::to_string(counter.count) + '\n';
        text += "brindle_http_request_seconds_sum" + labels + ' ' +
                std::to_string(counter.seconds) + '\n';
    }
    return text;
}

namespace {

// "/v1/users/{id}" gives {"v1", "users", "{id}"}. The scan starts at 1 to skip the leading slash,
// so a pattern must begin with one.
std::vector<std::string> SplitPattern(std::string_view pattern) {
    std::vector<std::string> segments;
    size_t from = 1;
    while (from <= pattern.size()) {
        const size_t at = pattern.find('/', from);
        segments.emplace_back(pattern.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    // A trailing slash leaves an empty last segment; Serve drops it from request paths as well, so
    // "/a" and "/a/" are the same route.
    if (!segments.empty() && segments.back().empty()) segments.pop_back();
    return segments;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsParameter(const std::string& segment) {
    return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

// Splitting and decoding happen in one pass: only a literal '/' opens a segment, while a decoded
// one is appended to the current segment. The list starts with one empty segment, so "/" gives
// {""}.
std::optional<std::vector<std::string>> DecodePathSegments(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::vector<std::string> segments(1);
    for (size_t i = 1; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/') {
            segments.emplace_back();
        } else if (c == '%') {
            // Both digits must lie inside the path, so "%4" at its end is malformed. "%41" gives 4
            // * 16 + 1 = 65, the letter A. The low digit is read only after the high one proved
            // valid, which also keeps its index in range.
            const int high = i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(path[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            segments.back() += char(high * 16 + low);
            i += 2;
        } else {
            segments.back() += c;
        }
    }
    return segments;
}

bool IsLoopbackAddress(std::string_view address) {
    // "::ffff:127." is the form an IPv4 loopback peer takes on an IPv6 socket.
    return address == "::1" || address == "localhost" || address.starts_with("127.") ||
           address.starts_with("::ffff:127.");
}

std::string ClientAddress(const httplib::Request& request,
                          const std::vector<std::string>& trustedProxies) {
    const bool trusted = std::find(trustedProxies.begin(), trustedProxies.end(),
                                   request.remote_addr) != trustedProxies.end();
    if (!trusted || !request.has_header("X-Forwarded-For")) return request.remote_addr;
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so the whole header is taken; "a,
    // b" gives " b", trimmed to "b" below. Earlier entries are ignored because the client can send
    // them itself.
    std::string last = forwarded.substr(forwarded.rfind(',') + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? request.remote_addr : last;
}

namespace {

// A request a proxy forwarded is not from this machine, even when the proxy runs here.
bool CameThroughProxy(const httplib::Request& request) {
    return request.has_header("X-Forwarded-For") || request.has_header("Forwarded") ||
           request.has_header("X-Real-IP");
}

}  // namespace

HttpService::HttpService(HttpLimits limits, TlsFiles tls) : limits_(limits) {
    if (tls.Enabled())
        server_ =
            std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.privateKey.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    const int threads = std::max(1, limits_.threads);
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(limits_.maxBodyBytes);
    server_->set_read_timeout(limits_.timeout);
    server_->set_write_timeout(limits_.timeout);
    server_->set_keep_alive_timeout(limits_.timeout.count());
    // The game keeps its connection for a while; each reconnect costs a handshake.
    server_->set_keep_alive_max_count(1000);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = Dispatch(request);
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
    };
    // Routing is done here on the raw target, so an escaped "/" inside a name stays in its segment.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // httplib runs this for error statuses set by Dispatch too; those replies already have a
        // body and must keep it. An empty body means httplib refused the request itself, for
        // example because it was too large.
        if (!response.body.empty()) return;
        const Reply reply = response.status == 413
                                ? Reply::Error(413, "too_large", "The request body is too large.")
                                : Reply::Error(response.status, "bad_request", "Bad request.");
        response.set_content(reply.body, reply.contentType.c_str());
    });
}

HttpService::~HttpService() {
    // The listening thread uses this object, and destroying a thread that is still joinable ends
    // the process.
    Stop();
}

// Until this is called there is no limiter and Serve skips the check. `now` runs on the server's
// worker threads, so it must be callable from several at once.
void HttpService::SetAddressLimit(int perMinute, std::function<std::int64_t()> now) {
    addressLimiter_ = std::make_unique<RateLimiter>();
    requestsPerMinute_ = perMinute;
    now_ = std::move(now);
}

bool HttpService::Valid() const {
    return server_->is_valid();
}

void HttpService::Route(std::string method, std::string pattern, Access access, Handler handler) {
    std::vector<std::string> segments = SplitPattern(pattern);
    // Serve tries routes in the order they were added and takes the first that fits both path and
    // method, so a fixed segment must be added before a parameter in the same place.
    routes_.push_back(
        {std::move(method), std::move(pattern), std::move(segments), access, std::move(handler)});
}

// Returns false when the server is not valid, the port cannot be bound or the loop ended at once.
// Once the thread has been launched, Stop must run before another Start, since assigning to a
// joinable thread ends the process.
bool HttpService::Start(const std::string& host, int port) {
    if (!server_->is_valid()) return false;
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
        if (port_ <= 0) return false;
    } else {
        if (!server_->bind_to_port(host, port)) return false;
        port_ = port;
    }
    // Cleared before the thread starts; the thread sets it when the loop returns, so the wait
    // below also ends if listening fails.
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // A stop before the loop runs would be lost and the loop would never end: wait for it.
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !listenEnded_;
}

// May be called repeatedly or before Start: without a joinable thread it does nothing. The join
// waits for the loop and its workers, so a handler must not call it.
void HttpService::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

Reply HttpService::Dispatch(const httplib::Request& request) {
    const auto started = std::chrono::steady_clock::now();
    // Requests that reach no route keep this one name, so arbitrary paths cannot add counters
    // without end. Serve writes the name and the user through references, so both are known here
    // even when the handler throws.
    std::string routeName = "unmatched";
    std::optional<std::int64_t> user;
    Reply reply;
    try {
        reply = Serve(request, routeName, user);
    } catch (const std::exception& error) {
        // The cause goes to the operator's log, never to the caller.
        spdlog::error("{} {}: {}", request.method, routeName, error.what());
        reply = Reply::Error(500, "internal", "Something went wrong; try again later.");
    }
    const auto latency = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    metrics_.Record(routeName, reply.status, latency);
    spdlog::info("{} {} {} {}us user={}", request.method, routeName, reply.status, latency.count(),
                 user && hashUser_ ? hashUser_(*user) : "-");
    return reply;
}

Reply HttpService::Serve(const httplib::Request& request, std::string& routeName,
                         std::optional<std::int64_t>& user) {
    const std::string address = ClientAddress(request, limits_.trustedProxies);
    // Uses the connection's peer, not the forwarded address, so a forwarded header cannot make a
    // caller local.
    const bool local = IsLoopbackAddress(request.remote_addr) && !CameThroughProxy(request);
    // Runs before the path is decoded, so malformed and unknown paths use up the allowance too.
    if (addressLimiter_ && !local &&
        !addressLimiter_->Allow("address:" + address, {requestsPerMinute_, std::chrono::minutes(1)},
                                now_()))
        return Reply::Error(429, "rate_limited", "Too many requests; wait a little and try again.");
    auto segments = DecodePathSegments(request.target);
    if (!segments) return Reply::Error(400, "bad_path", "The address is malformed.");
    if (!segments->empty() && segments->back().empty()) segments->pop_back();
    bool pathKnown = false;
    for (RouteEntry& route : routes_) {
        if (route.segments.size() != segments->size()) continue;
        std::vector<std::string> params;
        bool matches = true;
        for (size_t i = 0; i < segments->size() && matches; ++i) {
            if (IsParameter(route.segments[i])) {
                // An empty segment never fills a parameter: "/lb//pipe" does not match
                // "/lb/{code}/pipe".
                matches = !(*segments)[i].empty();
                params.push_back((*segments)[i]);
            } else {
                matches = route.segments[i] == (*segments)[i];
            }
        }
        if (!matches) continue;
        pathKnown = true;
        if (route.method != request.method) continue;
        routeName = route.pattern;
        RequestContext context{request, std::move(params), address, std::nullopt};
        if (route.access == Access::Loopback && !local)
            return Reply::Error(403, "forbidden", "Only available on the server itself.");
        if (route.access == Access::User) {
            // Without an authenticator the user stays absent and the answer is 401. Past this
            // check a User handler may dereference userId.
            const auto token = context.BearerToken();
            if (token && authenticate_) context.userId = authenticate_(*token);
            if (!context.userId) return Reply::Error(401, "unauthorized", "Sign in to do this.");
            user = context.userId;
        }
        return route.handler(context);
    }
    if (pathKnown) return Reply::Error(405, "method_not_allowed", "Method not allowed.");
    return Reply::Error(404, "not_found", "No such resource.");
}

}  // namespace services
