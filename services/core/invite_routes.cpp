/*
 * Adds the route by which a signed-in player invites another to a room. The body, the ids and the
 * room name are checked first, then the sender's rate limit, then both accounts in the store; only
 * an invitation that passes them all is posted to the mailbox for later delivery.
 */
#include "core/api_context.h"
#include "core/invite_mailbox.h"
#include "core/json_replies.h"
#include "core/rate_limiter.h"
#include "online_common/profile_rules.h"

namespace services {

namespace {

constexpr RateLimiter::Rule kInvitesPerUser{10, std::chrono::minutes(1)};

}  // namespace

// The handler keeps a reference to `api`, so `api` must outlive the server.
void AddInviteRoutes(HttpService& http, const ApiContext& api) {
    // {"to": user id, "room": room name}: the invited player gets it on the realtime channel now,
    // or on connecting within ten minutes. The sender's name is the account's own.
    http.Route("POST", "/v1/invites", Access::User, [&api](RequestContext& request) {
        if (!api.invites)
            return Reply::Error(503, "unavailable", "Invitations are not served here.");
        const std::int64_t now = api.Now().time_since_epoch().count();
        const auto body = online_common::StrictJson::ParseObject(request.Body());
        if (!body) return BadBody();
        const auto to = body->String("to");
        const auto room = body->String("room");
        const auto toId = to ? ParseId(*to) : std::nullopt;
        if (!toId || !room) return BadBody();
        if (!online_common::IsValidDisplayName(*room))
            return Reply::Error(400, "invalid_room", "That is not a room name.");
        if (*toId == *request.userId)
            return Reply::Error(400, "invalid_invitee", "Players cannot invite themselves.");
        // Requests refused above do not use up the allowance, but those that name an unknown
        // player do.
        if (!api.limiter.Allow("invite:" + std::to_string(*request.userId), kInvitesPerUser, now))
            return TooMany();
        const auto sender = api.store.FindUser(*request.userId);
        const auto invitee = api.store.FindUser(*toId);
        if (!sender) return Reply::Error(404, "not_found", "No such user.");
        // A banned player gets the same answer as one who does not exist, so the sender cannot
        // tell them apart.
        if (!invitee || invitee->banned) return Reply::Error(404, "not_found", "No such player.");
        // With `now` at 1000 the invitation expires at 1600.
        api.invites->Post(
            {*toId, sender->id, sender->name, *room, now + InviteMailbox::kKeepSeconds});
        return JsonReply(202, {{"expiresIn", InviteMailbox::kKeepSeconds}});
    });
}

}  // namespace services
