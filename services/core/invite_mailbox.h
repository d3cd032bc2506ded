#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace services {

// An invitation to an arena room on its way to the invited player.
struct PendingInvite {
    std::int64_t toId = 0;
    std::int64_t fromId = 0;
    std::string fromName;
    std::string room;
    std::int64_t expiresAt = 0;
};

// Invitations between the api (which accepts them) and the rooms server (which delivers them on
// the realtime channel). Each is delivered once; one for a player who is not connected waits
// until the player connects or it expires. Bounded: the oldest of a player's are dropped past
// `perPlayer`.
class InviteMailbox {
  public:
    static constexpr std::int64_t kKeepSeconds = 600;
    static constexpr std::size_t kPerPlayer = 20;

    void Post(PendingInvite invite);
    // The player's unexpired invitations, oldest first; they leave the mailbox.
    std::vector<PendingInvite> TakeFor(std::int64_t userId, std::int64_t now);
    // True once after any Post: the rooms server then looks for connected recipients.
    bool TakeNews() { return news_.exchange(false); }
    // Drops every expired invitation.
    void Sweep(std::int64_t now);

  private:
    std::mutex mutex_;
    std::unordered_map<std::int64_t, std::vector<PendingInvite>> waiting_;
    std::atomic<bool> news_ = false;
};

}  // namespace services
