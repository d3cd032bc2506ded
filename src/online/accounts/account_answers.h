#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/accounts/account_client.h"
#include "online/http_client.h"
#include "online_common/strict_json.h"

namespace online::account_answers {

// A session as the services answer it; nothing when a field is missing or of another type.
struct Session {
    std::string accessToken;
    std::string refreshToken;
    double expiresIn = 0;
    AccountUser user;
};

std::optional<AccountUser> ParseUser(const online_common::StrictJson& json);
std::optional<AccountUser> ParseUser(std::string_view body);
std::optional<Session> ParseSession(std::string_view body);

// The result of an answer that is no success: the services' own error code and message (a wrong
// password gets their one generic message), or the offline state when no answer came.
AccountResult Failure(const HttpResponse& answer);
AccountResult Offline(std::string why = {});

}  // namespace online::account_answers
