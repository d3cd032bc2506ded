/*
 * Registers three read-only GET routes and supplies ParseId, which handlers of other routes use to
 * read ids from a path. The health and metrics routes are limited to loopback callers, while the
 * region list is public. The handlers capture `http` or `api` by reference, so both must outlive
 * the routes.
 */
#include <charconv>

#include "core/api_context.h"
#include "core/json_replies.h"
#include "core/store.h"

namespace services {

std::optional<std::int64_t> ParseId(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one non-negative number: "42" gives 42, while "", "42x", "+42", "-1"
    // and a value too large for 64 bits give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

void AddOperatorRoutes(HttpService& http, const ApiContext& api) {
    http.Route("GET", "/healthz", Access::Loopback, [&api](RequestContext&) {
        return JsonReply(200, {{"status", "ok"}, {"schema", api.store.SchemaVersion()}});
    });
    http.Route("GET", "/metrics", Access::Loopback, [&http](RequestContext&) {
        return Reply{200, http.Metrics().PrometheusText(), "text/plain; version=0.0.4"};
    });
    http.Route("GET", "/v1/regions", Access::Public, [&api](RequestContext&) {
        Json regions = Json::array();
        for (const Region& region : api.options.regions)
            regions.push_back(
                {{"code", region.code}, {"host", region.host}, {"port", region.port}});
        return JsonReply(200, {{"regions", regions}});
    });
}

}  // namespace services
