#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/http_service.h"
#include "core/store.h"
#include "online_common/strict_json.h"

namespace services {

using Json = nlohmann::ordered_json;

// Texts from players may hold any bytes; a reply never fails on them.
inline Reply JsonReply(int status, const Json& body) {
    return Reply::Json(status, body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

inline Json UserJson(const User& user) {
    return {{"id", std::to_string(user.id)}, {"name", user.name}, {"avatar", user.avatar}};
}

inline Json BoardRowJson(const BoardRow& row) {
    return {{"id", std::to_string(row.userId)},
            {"name", row.name},
            {"avatar", row.avatar},
            {"score", row.score},
            {"primaryGun", row.primaryGun},
            {"position", row.position}};
}

inline Reply BadBody() {
    return Reply::Error(400, "bad_request", "The request body is not the expected JSON.");
}

inline Reply TooMany() {
    return Reply::Error(429, "rate_limited", "Too many requests; wait a little and try again.");
}

// Reads a decimal id from a path segment.
std::optional<std::int64_t> ParseId(const std::string& text);

}  // namespace services
