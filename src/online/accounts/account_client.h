#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/persistent_singleton.h"
#include "online/accounts/account_vault.h"
#include "online/http_client.h"
#include "online/player_session.h"

namespace online {

// The player as the services know them.
struct AccountUser {
    std::string id;  // decimal text, as the services write it
    std::string name;
    int avatar = 0;
};

// How an account request ended, for the screen that asked.
struct AccountResult {
    bool ok = false;
    // No answer came (server unreachable, stopped mid-request, time limit): try again later.
    bool offline = false;
    std::string error;    // the services' error code ("wrong_credentials", "name_taken", …)
    std::string message;  // what to tell the player
};

// The player's account on our services, and the PlayerSession of every online feature. A guest by
// default: a random device secret, made on first run and kept in the encrypted profile store,
// signs in without a name (`POST /v1/auth/device`); the player can register, log in, link the
// guest to a name and password, and log out. The refresh token is kept in the encrypted profile
// store and rotated on every refresh; the access token lives in memory only. No password, e-mail
// or photo address is stored or logged. One instance for the run (it survives scene changes);
// requests run one at a time, each ended after kRequestTimeLimit unscaled seconds at the latest.
class AccountClient : public engine::PersistentSingleton<AccountClient>, public PlayerSession {
  public:
    static constexpr float kRequestTimeLimit = 15;
    // An access token is renewed this long before the services' lifetime runs out.
    static constexpr double kRenewMargin = 60;

    enum class Status {
        SignedOut,     // nothing tried yet in this run, or the last sign-in was refused
        Busy,          // a request is in flight
        SignedIn,      // a token is held
        Offline,       // the last request got no answer; what was held is kept
        SessionEnded,  // the account's session was refused: log in again
    };
    enum class Kind { Guest, Account };
    using Done = std::function<void(const AccountResult&)>;
    // Seconds of a steady clock (the program time unless a test sets its own).
    using Clock = std::function<double()>;

    // `servicesUrl`: the services' base address, e.g. "http://127.0.0.1:7350".
    explicit AccountClient(std::string servicesUrl);
    // An AccountClient on its own object in `scene` (it moves itself to the persistent scene).
    static AccountClient& Create(engine::Scene& scene, std::string servicesUrl);

    // PlayerSession.
    std::string AccessToken() const override;
    void EnsureSignedIn(std::function<void(bool signedIn)> done) override;

    // The account requests. Each calls `done` once on the main thread, never from inside the
    // call; one asked for while another runs is refused at once with a "busy" result.
    void SignInAsGuest(Done done);
    void Register(const std::string& name, const std::string& password, Done done);
    void LogIn(const std::string& name, const std::string& password, Done done);
    // Gives the signed-in guest a name and password; its scores and profile stay.
    void Link(const std::string& name, const std::string& password, Done done);
    // Ends the session on the services (and here, even when they cannot be reached), then signs
    // in as this device's guest again.
    void LogOut(Done done);

    Status GetStatus() const { return status_; }
    Kind GetKind() const;
    bool IsBusy() const { return status_ == Status::Busy; }
    const std::optional<AccountUser>& User() const { return user_; }
    // The profile the services answered after a change of it (the backend profile write).
    void SetUser(const AccountUser& user);
    // Grows with every change of status, kind or user, for screens that redraw on change.
    std::uint64_t Revision() const { return revision_; }
    const std::string& ServicesUrl() const { return servicesUrl_; }

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    AccountVault& Vault() { return vault_; }

    void Update() override;
    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    enum class Operation { Device, Register, LogIn, Link, Refresh, LogOut };
    struct Pending;

    bool Begin(const Done& done);
    // Answers `done` with `result` in the next frame.
    void RefuseLater(const AccountResult& result, const Done& done);
    void SendLogOut(Done done);
    void Send(Operation op, const std::string& route, const std::string& body, bool bearer,
              Done done);
    void OnAnswer(Operation op, const HttpResponse& answer, const Done& done);
    bool AcceptSession(const std::string& body, Kind kind);
    void EndSessionHere();
    void Finish(const AccountResult& result, const Done& done);
    void ServeSignInWaiters();
    void Changed() { ++revision_; }
    double Now() const;

    std::string servicesUrl_;
    AccountVault vault_;
    std::optional<AccountUser> user_;
    std::string accessToken_;
    double accessExpiresAt_ = 0;
    Status status_ = Status::SignedOut;
    std::uint64_t revision_ = 0;
    Clock clock_;
    float waitedSeconds_ = 0;
    std::unique_ptr<Pending> pending_;
    std::vector<std::function<void(bool)>> signInWaiters_;
    bool serveWaitersNextFrame_ = false;
    // Requests refused before they were sent, answered in the next frame.
    std::vector<std::function<void()>> refusedNextFrame_;
    AccountResult lastFailure_;
    std::unique_ptr<HttpClient> http_;
    HttpCall call_;
};

}  // namespace online
