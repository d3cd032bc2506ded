/*
 * Builds the profile requests, sends them over one HTTP client and turns each answer into an
 * AccountResult with an optional user. Reads go straight to Request without a token. Writes are
 * checked locally, then wait for the session's sign-in, and only then reach Request with the
 * session's token. Callbacks may be empty, and a change refused by the local checks is answered
 * before UpdateMe returns.
 */
#include "online/accounts/backend_client.h"

#include <nlohmann/json.hpp>

#include "online/accounts/account_answers.h"
#include "online_common/profile_rules.h"
#include "online_common/url.h"

namespace online {

namespace answers = account_answers;

namespace {

AccountResult Refused(std::string error, std::string message) {
    AccountResult result;
    result.error = std::move(error);
    result.message = std::move(message);
    return result;
}

}  // namespace

BackendClient::BackendClient(std::string servicesUrl) : servicesUrl_(std::move(servicesUrl)) {}

BackendClient::~BackendClient() {
    *alive_ = false;
    // The pending calls go before the client that sent them.
    calls_.clear();
    http_.reset();
}

std::optional<std::string> BackendClient::NameProblem(const std::string& name) {
    // The decision is IsValidDisplayName's alone and the sentence only describes it, so the two
    // must change together.
    if (online_common::IsValidDisplayName(name)) return std::nullopt;
    return "Names have 3 to 20 letters, digits, spaces, '.', '_' or '-'.";
}

void BackendClient::GetUser(const std::string& id, UserDone done) {
    Request(
        "GET",
        online_common::UrlBuilder(servicesUrl_).Segment("v1").Segment("users").Segment(id).str(),
        "", "", std::move(done));
}

void BackendClient::UpdateMe(std::optional<std::string> name, std::optional<int> avatar,
                             UserDone done) {
    nlohmann::json body = nlohmann::json::object();
    if (name) {
        // The first problem found ends the call, name before picture, so a bad name with a good
        // picture sends nothing.
        if (auto problem = NameProblem(*name)) {
            if (done) done(Refused("invalid_name", *problem), std::nullopt);
            return;
        }
        body["name"] = *name;
    }
    if (avatar) {
        if (!online_common::IsBuiltInAvatar(*avatar)) {
            if (done)
                done(Refused("invalid_avatar", "Pick one of the game's pictures."), std::nullopt);
            return;
        }
        body["avatar"] = *avatar;
    }
    PlayerSession* session = PlayerSession::Current();
    // With nothing to change the answer is bad_request, even when there is no session either.
    if (body.empty() || !session) {
        if (done)
            done(body.empty() ? Refused("bad_request", "Nothing to change.")
                              : answers::Offline("Not signed in: there is no account on this run."),
                 std::nullopt);
        return;
    }
    const std::string url =
        online_common::UrlBuilder(servicesUrl_).Segment("v1").Segment("users").Segment("me").str();
    // The session gets this callback and may run it after the client is gone, so it carries a weak
    // reference to alive_ and tests it before touching any member.
    session->EnsureSignedIn([this, alive = std::weak_ptr<bool>(alive_), url, text = body.dump(),
                             done = std::move(done)](bool signedIn) mutable {
        if (alive.expired()) return;
        // Looked up again, since the session seen before the sign-in may have been replaced or
        // ended meanwhile. The token is likewise read only now.
        PlayerSession* current = PlayerSession::Current();
        if (!signedIn || !current) {
            if (done)
                done(answers::Offline("Not signed in: the server cannot be reached."),
                     std::nullopt);
            return;
        }
        Request("PUT", url, text, current->AccessToken(),
                [done = std::move(done)](const AccountResult& result,
                                         const std::optional<AccountUser>& user) {
                    // The account client is updated before the caller is told, so the caller's
                    // callback can already read the new profile there.
                    if (result.ok && user)
                        if (AccountClient* client = AccountClient::Instance())
                            client->SetUser(*user);
                    if (done) done(result, user);
                });
    });
}

void BackendClient::Request(std::string method, std::string url, std::string body,
                            std::string token, UserDone done) {
    if (!http_) http_ = std::make_unique<HttpClient>();
    HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    request.body = std::move(body);
    request.headers = {"Content-Type: application/json"};
    if (!token.empty()) request.headers.push_back("Authorization: Bearer " + token);
    // Within the screens' 15-second blocking indicator.
    request.timeout = std::chrono::milliseconds(14000);
    // Finished handles are dropped here, at the next request, which keeps calls_ from growing with
    // every call made.
    std::erase_if(calls_, [](const HttpCall& call) { return !call.IsPending(); });
    calls_.push_back(
        http_->Send(std::move(request), [done = std::move(done)](const HttpResponse& answer) {
            if (!done) return;
            if (!answer.Succeeded()) {
                done(answers::Failure(answer), std::nullopt);
                return;
            }
            // A success status is not enough: a body that yields no user is answered as offline,
            // so an ok result always comes with a user.
            auto user = answers::ParseUser(answer.body);
            if (!user) {
                done(answers::Offline("The server's answer could not be read. Try again later."),
                     std::nullopt);
                return;
            }
            AccountResult ok;
            ok.ok = true;
            done(ok, user);
        }));
}

}  // namespace online
