/*
 * Holds invitations in memory, one list per recipient, all under one mutex. Post fills the lists
 * and raises the news flag, TakeFor empties one player's list, and Sweep removes what expired
 * unclaimed.
 */
#include "core/invite_mailbox.h"

#include <algorithm>

namespace services {

void InviteMailbox::Post(PendingInvite invite) {
    {
        std::lock_guard lock(mutex_);
        auto& list = waiting_[invite.toId];
        list.push_back(std::move(invite));
        if (list.size() > kPerPlayer) list.erase(list.begin());
    }
    // Set after the list is updated, so whoever sees the flag finds the invitation already there.
    news_ = true;
}

std::vector<PendingInvite> InviteMailbox::TakeFor(std::int64_t userId, std::int64_t now) {
    std::lock_guard lock(mutex_);
    const auto found = waiting_.find(userId);
    if (found == waiting_.end()) return {};
    std::vector<PendingInvite> taken = std::move(found->second);
    waiting_.erase(found);
    // An invitation whose expiry equals `now` has expired.
    std::erase_if(taken, [now](const PendingInvite& i) { return i.expiresAt <= now; });
    return taken;
}

void InviteMailbox::Sweep(std::int64_t now) {
    std::lock_guard lock(mutex_);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        std::erase_if(it->second, [now](const PendingInvite& i) { return i.expiresAt <= now; });
        it = it->second.empty() ? waiting_.erase(it) : std::next(it);
    }
}

}  // namespace services
