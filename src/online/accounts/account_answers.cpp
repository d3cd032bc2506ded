/*
 * Turns the bodies the services send back into users, sessions and account results. Session
 * parsing builds on user parsing, and a body that fails a check yields an empty optional, so a
 * caller never sees a half-filled value. Failed requests come out either as a refusal with the
 * services' own code or as the offline result.
 */
#include "online/accounts/account_answers.h"

namespace online::account_answers {

using online_common::StrictJson;

std::optional<AccountUser> ParseUser(const StrictJson& json) {
    auto id = json.String("id");
    auto name = json.String("name");
    const auto avatar = json.Integer("avatar");
    // The id must have text, while an empty name passes as long as the field is there.
    if (!id || id->empty() || !name || !avatar) return std::nullopt;
    return AccountUser{std::move(*id), std::move(*name), int(*avatar)};
}

std::optional<AccountUser> ParseUser(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    return json ? ParseUser(*json) : std::nullopt;
}

std::optional<Session> ParseSession(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    auto access = json->String("accessToken");
    auto refresh = json->String("refreshToken");
    const auto expiresIn = json->Integer("expiresIn");
    const auto userJson = json->Object("user");
    auto user = userJson ? ParseUser(*userJson) : std::nullopt;
    // A lifetime of zero or less is rejected along with empty tokens, so a parsed Session can be
    // stored as it is.
    if (!access || access->empty() || !refresh || refresh->empty() || !expiresIn ||
        *expiresIn <= 0 || !user)
        return std::nullopt;
    return Session{std::move(*access), std::move(*refresh), double(*expiresIn), std::move(*user)};
}

AccountResult Offline(std::string why) {
    AccountResult result;
    result.offline = true;
    result.error = "offline";
    result.message = why.empty() ? "The server cannot be reached. Nothing was changed; try again."
                                 : std::move(why);
    return result;
}

AccountResult Failure(const HttpResponse& answer) {
    if (!answer.transportOk) return Offline();
    AccountResult result;
    const auto json = StrictJson::ParseObject(answer.body);
    const auto code = json ? json->String("error") : std::nullopt;
    const auto message = json ? json->String("message") : std::nullopt;
    // A 401 with both error and message keeps its own code; a 404 carrying an HTML page has
    // neither and becomes offline.
    if (answer.status >= 500 || !code || !message) {
        // A server in trouble (or something that is not our server) counts as no answer.
        return Offline("The server has a problem right now. Nothing was changed; try again later.");
    }
    result.error = *code;
    result.message = *message;
    return result;
}

}  // namespace online::account_answers
