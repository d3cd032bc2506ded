#pragma once

#include <functional>
#include <string>

namespace online {

// The signed-in player as the online features see it: the bearer token for the services' player
// calls and the way to get one. The account client provides it in the game (a guest login on
// first use, or the linked account); tests provide their own. Main thread only.
class PlayerSession {
  public:
    virtual ~PlayerSession() = default;
    // The access token when signed in and not expired; empty otherwise.
    virtual std::string AccessToken() const = 0;
    // Signs in or refreshes when needed, then calls `done` once on the main thread with whether
    // a token is now held. Never calls it from inside this call.
    virtual void EnsureSignedIn(std::function<void(bool signedIn)> done) = 0;

    // The session in use, or null while there is none. A provider withdraws itself before it goes.
    static PlayerSession* Current();
    static void Provide(PlayerSession& session);
    static void Withdraw(const PlayerSession& session);
};

}  // namespace online
