#include "core/api_context.h"
#include "core/json_replies.h"
#include "core/rate_limiter.h"
#include "core/rooms_ticket.h"
#include "core/service_keys.h"

namespace services {

namespace {

constexpr RateLimiter::Rule kTicketsPerUser{20, std::chrono::minutes(1)};

}  // namespace

void AddRoomsTicketRoutes(HttpService& http, const ApiContext& api) {
    // The rooms server trusts who a player is only through this ticket: the name and picture are
    // the account's own, never what the client says.
    http.Route("POST", "/v1/rooms/ticket", Access::User, [&api](RequestContext& request) {
        const std::int64_t now = api.Now().time_since_epoch().count();
        if (!api.limiter.Allow("ticket:" + std::to_string(*request.userId), kTicketsPerUser, now))
            return TooMany();
        const auto user = api.store.FindUser(*request.userId);
        if (!user) return Reply::Error(404, "not_found", "No such user.");
        const TicketClaims claims{user->id, user->name, user->avatar, now + kTicketLifetimeSeconds,
                                  NewTicketNonce()};
        return JsonReply(200, {{"ticket", SignTicket(api.keys.TicketKey(), claims)},
                               {"expiresIn", kTicketLifetimeSeconds}});
    });
}

}  // namespace services
