#include <charconv>

#include "core/api_context.h"
#include "online_common/time_answer.h"

namespace services {

namespace {

// 0: current; 1: an update exists; 2: too old for the tournament until updated. A request
// without a readable version is treated as the oldest client.
int VersionCode(const ServiceOptions& options, const std::optional<std::string>& version) {
    int value = 0;
    if (version) {
        const auto [end, error] =
            std::from_chars(version->data(), version->data() + version->size(), value);
        if (error != std::errc() || end != version->data() + version->size()) value = 0;
    }
    if (value < options.minVersion) return 2;
    if (value < options.latestVersion) return 1;
    return 0;
}

}  // namespace

void AddTimeRoutes(HttpService& http, const ApiContext& api) {
    http.Route("GET", "/v1/time", Access::Public, [&api](RequestContext& request) {
        const int code = VersionCode(api.options, request.Query("version"));
        return Reply::Json(200, online_common::WriteTimeAnswer(code, api.Now()));
    });
}

}  // namespace services
