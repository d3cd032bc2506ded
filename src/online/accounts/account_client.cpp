/*
 * Runs account requests one at a time and keeps what they bring: tokens, user, status and the
 * vault's entries. Send stores the operation and its callback in pending_ and posts the request;
 * the answer, or the time limit in Update, takes pending_ out and passes it to OnAnswer. That
 * changes the state, may chain another Send, and otherwise ends in Finish, which calls the
 * callback and then the queued sign-in waiters. The Busy status keeps a second account request
 * out, and Update must run for time limits and postponed callbacks to take effect.
 */
#include "online/accounts/account_client.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "online/accounts/account_answers.h"
#include "online_common/url.h"

namespace online {

namespace answers = account_answers;
using Key = AccountVault::Key;

namespace {

constexpr const char* kAccountKind = "account";
constexpr const char* kGuestKind = "guest";

AccountResult Ok(std::string message = {}) {
    AccountResult result;
    result.ok = true;
    result.message = std::move(message);
    return result;
}

AccountResult Refused(std::string error, std::string message) {
    AccountResult result;
    result.error = std::move(error);
    result.message = std::move(message);
    return result;
}

std::string NameAndPassword(const std::string& name, const std::string& password) {
    return nlohmann::json{{"username", name}, {"password", password}}.dump();
}

}  // namespace

// What OnAnswer needs once the request ends. It exists only while a request is in flight, so a
// null pending_ also tells Update there is nothing to time.
struct AccountClient::Pending {
    Operation op;
    Done done;
};

AccountClient::AccountClient(std::string servicesUrl) : servicesUrl_(std::move(servicesUrl)) {}

AccountClient& AccountClient::Create(engine::Scene& scene, std::string servicesUrl) {
    return scene.CreateObject("AccountClient").AddComponent<AccountClient>(std::move(servicesUrl));
}

void AccountClient::OnFirstAwake() {
    // A session provided before (a test's own player) stays the one in use.
    if (!PlayerSession::Current()) PlayerSession::Provide(*this);
}

void AccountClient::OnDestroy() {
    PlayerSession::Withdraw(*this);
    // The answer callback captures this, so the call is cancelled before the client and this
    // object go away.
    call_.Cancel();
    http_.reset();
}

double AccountClient::Now() const {
    return clock_ ? clock_() : engine::Time::realtimeAsDouble();
}

AccountClient::Kind AccountClient::GetKind() const {
    // Whatever is not the account mark, a key not yet written included, counts as a guest.
    return vault_.Get(Key::SessionKind) == kAccountKind ? Kind::Account : Kind::Guest;
}

std::string AccountClient::AccessToken() const {
    // With a token accepted at second 100 for 3600 seconds, accessExpiresAt_ is 3700 and this
    // returns empty from 3640 on, so callers renew while the services would still take it.
    if (accessToken_.empty() || Now() >= accessExpiresAt_ - kRenewMargin) return {};
    return accessToken_;
}

void AccountClient::SetUser(const AccountUser& user) {
    user_ = user;
    Changed();
}

// Tries the cheapest way first: a token still valid, then the stored refresh token, then the
// device's guest login. The waiter is queued before the busy check so that a request already
// running can serve it, and even a ready token is reported from Update, never from inside this
// call.
void AccountClient::EnsureSignedIn(std::function<void(bool)> done) {
    if (done) signInWaiters_.push_back(std::move(done));
    if (IsBusy()) return;  // served when the request in flight ends
    if (!AccessToken().empty()) {
        serveWaitersNextFrame_ = true;
        return;
    }
    const std::string refreshToken = vault_.Get(Key::RefreshToken);
    if (!refreshToken.empty()) {
        Send(Operation::Refresh, "refresh", nlohmann::json{{"refreshToken", refreshToken}}.dump(),
             false, {});
        return;
    }
    if (GetKind() == Kind::Account) {
        // An account whose session ended: only logging in again helps.
        if (status_ != Status::SessionEnded) {
            status_ = Status::SessionEnded;
            Changed();
        }
        serveWaitersNextFrame_ = true;
        return;
    }
    SignInAsGuest({});
}

// Gate of the account requests: on false the refusal is already queued for done, so the caller
// just returns.
bool AccountClient::Begin(const Done& done) {
    if (!IsBusy()) return true;
    RefuseLater(Refused("busy", "Please wait for the request in progress."), done);
    return false;
}

void AccountClient::RefuseLater(const AccountResult& result, const Done& done) {
    if (!result.ok) lastFailure_ = result;
    // Copies of done and result go into the closure, since the caller's own are gone by the next
    // frame.
    if (done) refusedNextFrame_.push_back([done, result] { done(result); });
}

void AccountClient::SignInAsGuest(Done done) {
    if (!Begin(done)) return;
    const std::string secret = vault_.DeviceSecret();
    if (secret.empty()) {
        RefuseLater(Refused("no_secret", "This device cannot make a guest login."), done);
        return;
    }
    Send(Operation::Device, "device", nlohmann::json{{"deviceSecret", secret}}.dump(), false,
         std::move(done));
}

void AccountClient::Register(const std::string& name, const std::string& password, Done done) {
    if (!Begin(done)) return;
    Send(Operation::Register, "register", NameAndPassword(name, password), false, std::move(done));
}

void AccountClient::LogIn(const std::string& name, const std::string& password, Done done) {
    if (!Begin(done)) return;
    Send(Operation::LogIn, "login", NameAndPassword(name, password), false, std::move(done));
}

void AccountClient::Link(const std::string& name, const std::string& password, Done done) {
    if (!Begin(done)) return;
    if (GetKind() != Kind::Guest) {
        RefuseLater(Refused("already_linked", "This player already has an account."), done);
        return;
    }
    if (AccessToken().empty()) {
        // Sign the guest in (or renew its token) first, then link.
        EnsureSignedIn([this, name, password, done](bool signedIn) {
            if (!signedIn) {
                if (done) done(status_ == Status::Offline ? answers::Offline() : lastFailure_);
                return;
            }
            // Starts again from the top because things may have moved on meanwhile: if an earlier
            // waiter has just started a request, Begin answers this one with "busy".
            Link(name, password, done);
        });
        return;
    }
    Send(Operation::Link, "link", NameAndPassword(name, password), true, std::move(done));
}

void AccountClient::LogOut(Done done) {
    if (!Begin(done)) return;
    // The sign-in result is ignored on purpose: SendLogOut looks at the token itself and ends the
    // session locally if there is still none.
    if (AccessToken().empty() && !vault_.Get(Key::RefreshToken).empty()) {
        // The token ran out: renew it first, so that the services end the session too.
        EnsureSignedIn([this, done](bool) { SendLogOut(done); });
        return;
    }
    SendLogOut(std::move(done));
}

void AccountClient::SendLogOut(Done done) {
    if (AccessToken().empty()) {
        // Nothing the services would take: the session ends here alone.
        HttpResponse none;
        // OnAnswer does not read the answer of a LogOut, so an empty response is enough to take
        // the same path as a real one.
        none.error = "no session to end";
        OnAnswer(Operation::LogOut, none, done);
        return;
    }
    Send(Operation::LogOut, "logout", "", true, std::move(done));
}

void AccountClient::Send(Operation op, const std::string& route, const std::string& body,
                         bool bearer, Done done) {
    if (!http_) http_ = std::make_unique<HttpClient>();
    HttpRequest request;
    request.url =
        online_common::UrlBuilder(servicesUrl_).Segment("v1").Segment("auth").Segment(route).str();
    request.method = "POST";
    request.body = body;
    request.headers = {"Content-Type: application/json"};
    // Uses the raw token without the expiry check; Link and SendLogOut test AccessToken() before
    // they ask for a bearer request.
    if (bearer) request.headers.push_back("Authorization: Bearer " + accessToken_);
    // The watchdog in Update ends the wait after kRequestTimeLimit unscaled seconds; the
    // transfer's own limit is only a backstop.
    request.timeout = std::chrono::milliseconds(20000);
    // Set before the transfer starts, so the callback finds it. The wait restarts at zero, which
    // gives a chained request, such as Device after a refused Refresh, the full time limit of its
    // own.
    pending_ = std::make_unique<Pending>(Pending{op, std::move(done)});
    waitedSeconds_ = 0;
    if (status_ != Status::Busy) {
        status_ = Status::Busy;
        Changed();
    }
    call_ = http_->Send(std::move(request), [this](const HttpResponse& answer) {
        // Moved out first because OnAnswer may call Send, which fills pending_ anew.
        auto pending = std::move(pending_);
        if (pending) OnAnswer(pending->op, answer, pending->done);
    });
}

// Parses before it touches anything, so an unreadable body leaves the tokens, user and vault as
// they were.
bool AccountClient::AcceptSession(const std::string& body, Kind kind) {
    auto session = answers::ParseSession(body);
    if (!session) return false;
    accessToken_ = std::move(session->accessToken);
    accessExpiresAt_ = Now() + session->expiresIn;
    vault_.Set(Key::RefreshToken, session->refreshToken);
    vault_.Set(Key::SessionKind, kind == Kind::Account ? kAccountKind : kGuestKind);
    user_ = std::move(session->user);
    status_ = Status::SignedIn;
    Changed();
    return true;
}

// Forgets the session on this device but leaves status_ to the caller.
void AccountClient::EndSessionHere() {
    accessToken_.clear();
    accessExpiresAt_ = 0;
    user_.reset();
    vault_.Set(Key::RefreshToken, "");
    vault_.Set(Key::SessionKind, kGuestKind);
    // A guest that was given a name and password is that account now: its device secret would
    // sign straight back in, so the device starts a new guest.
    if (vault_.Get(Key::DeviceLinked) == "1") {
        vault_.Set(Key::DeviceSecret, "");
        vault_.Set(Key::DeviceLinked, "");
    }
    Changed();
}

void AccountClient::OnAnswer(Operation op, const HttpResponse& answer, const Done& done) {
    const bool answered = answer.transportOk && answer.status < 500;
    // Handled before the check for a missing answer, so an unreachable server cannot keep the
    // player logged in.
    if (op == Operation::LogOut) {
        // Ended here whatever the services said: the player asked to leave this account.
        EndSessionHere();
        status_ = Status::SignedOut;
        Send(Operation::Device, "device",
             nlohmann::json{{"deviceSecret", vault_.DeviceSecret()}}.dump(), false,
             [done](const AccountResult& guest) {
                 // The logout stays ok even if the guest login after it fails; that failure's
                 // message is only appended to "Logged out."
                 AccountResult result = Ok("Logged out.");
                 if (!guest.ok) result.message += " " + guest.message;
                 if (done) done(result);
             });
        return;
    }
    if (!answered) {
        spdlog::info("Account: no answer from the services ({})",
                     answer.transportOk ? "status " + std::to_string(answer.status) : answer.error);
        status_ = Status::Offline;
        Changed();
        Finish(answers::Failure(answer), done);
        return;
    }
    if (op == Operation::Refresh && answer.status == 401) {
        // The refresh token is spent or revoked. A guest signs in again with its device; an
        // account must log in again.
        vault_.Set(Key::RefreshToken, "");
        accessToken_.clear();
        if (GetKind() == Kind::Guest) {
            // The status stays Busy across this second request, so waiters queued for the refresh
            // are served when the guest login ends.
            Send(Operation::Device, "device",
                 nlohmann::json{{"deviceSecret", vault_.DeviceSecret()}}.dump(), false, done);
            return;
        }
        status_ = Status::SessionEnded;
        Changed();
        Finish(Refused("invalid_token", "Your session has ended. Log in again."), done);
        return;
    }
    if (!answer.Succeeded()) {
        const AccountResult failure = answers::Failure(answer);
        // A refused request leaves the session as it was.
        status_ = AccessToken().empty() ? Status::SignedOut : Status::SignedIn;
        Changed();
        Finish(failure, done);
        return;
    }
    if (op == Operation::Link) {
        const auto json = online_common::StrictJson::ParseObject(answer.body);
        const auto userJson = json ? json->Object("user") : std::nullopt;
        // The link has succeeded even if the user does not parse; the old user_ is then kept. No
        // new tokens are read here, so the current ones stay in use.
        const auto user = userJson ? answers::ParseUser(*userJson) : std::nullopt;
        vault_.Set(Key::SessionKind, kAccountKind);
        vault_.Set(Key::DeviceLinked, "1");
        if (user) user_ = *user;
        status_ = Status::SignedIn;
        Changed();
        Finish(Ok("This player now has an account: log in with its name and password anywhere."),
               done);
        return;
    }
    // Register and LogIn make an account and Device makes a guest, while Refresh keeps the stored
    // kind.
    const Kind kind = op == Operation::Register || op == Operation::LogIn ? Kind::Account
                      : op == Operation::Device                           ? Kind::Guest
                                                                          : GetKind();
    if (!AcceptSession(answer.body, kind)) {
        spdlog::warn("Account: the services' session answer does not read");
        status_ = Status::Offline;
        Changed();
        Finish(answers::Offline("The server's answer could not be read. Try again later."), done);
        return;
    }
    Finish(Ok(op == Operation::Register ? "Account created." : "Signed in."), done);
}

void AccountClient::Finish(const AccountResult& result, const Done& done) {
    if (!result.ok) lastFailure_ = result;
    if (done) done(result);
    // done may have started a new request; the waiters then stay queued until that one finishes.
    if (!IsBusy()) ServeSignInWaiters();
}

void AccountClient::ServeSignInWaiters() {
    serveWaitersNextFrame_ = false;
    // Taken out of the member first, since a waiter may call EnsureSignedIn again and add to the
    // list during the loop.
    auto waiters = std::move(signInWaiters_);
    signInWaiters_.clear();
    const bool signedIn = !AccessToken().empty();
    for (auto& waiter : waiters) waiter(signedIn);
}

void AccountClient::Update() {
    if (!refusedNextFrame_.empty()) {
        // Swapped out for the same reason: a callback that asks again and is refused lands in the
        // next frame's list, not in this loop.
        auto refused = std::move(refusedNextFrame_);
        refusedNextFrame_.clear();
        for (auto& call : refused) call();
    }
    if (serveWaitersNextFrame_ && !IsBusy()) ServeSignInWaiters();
    if (!pending_) return;
    // Unscaled time keeps the limit running while the game is paused. At 14.9 seconds waited, a
    // frame of 0.2 reaches 15.1 and ends the request.
    waitedSeconds_ += engine::Time::unscaledDeltaTime();
    if (waitedSeconds_ < kRequestTimeLimit) return;
    // No answer in time: the request is withdrawn and counts as no answer.
    call_.Cancel();
    auto pending = std::move(pending_);
    HttpResponse none;
    none.error = "no answer in time";
    OnAnswer(pending->op, none, pending->done);
}

}  // namespace online
