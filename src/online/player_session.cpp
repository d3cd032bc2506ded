/*
 * Holds a pointer, not ownership, to the session in use; withdrawing a session that was since
 * replaced changes nothing.
 */
#include "online/player_session.h"

namespace online {

namespace {
PlayerSession* current = nullptr;
}

PlayerSession* PlayerSession::Current() {
    return current;
}

void PlayerSession::Provide(PlayerSession& session) {
    current = &session;
}

void PlayerSession::Withdraw(const PlayerSession& session) {
    if (current == &session) current = nullptr;
}

}  // namespace online
