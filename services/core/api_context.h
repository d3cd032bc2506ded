#pragma once

#include <chrono>

#include "core/service_options.h"

namespace services {

class Store;
class PasswordHasher;
class RateLimiter;
class TokenIssuer;
class ServiceTables;
class ServiceKeys;
class InviteMailbox;

// What the route handlers share: the options, the store and the helpers of one running service.
struct ApiContext {
    const ServiceOptions& options;
    Store& store;
    PasswordHasher& hasher;
    TokenIssuer& tokens;
    RateLimiter& limiter;
    const ServiceTables& tables;
    const ServiceKeys& keys;
    // Present when the rooms role runs in this process: invitations are delivered through it.
    InviteMailbox* invites = nullptr;

    std::chrono::sys_seconds Now() const { return options.clock(); }
};

void AddTimeRoutes(HttpService& http, const ApiContext& api);
void AddOperatorRoutes(HttpService& http, const ApiContext& api);
void AddAccountRoutes(HttpService& http, const ApiContext& api);
void AddProfileRoutes(HttpService& http, const ApiContext& api);
void AddTournamentRoutes(HttpService& http, const ApiContext& api);
void AddLeaderboardRoutes(HttpService& http, const ApiContext& api);
void AddRoomsTicketRoutes(HttpService& http, const ApiContext& api);
void AddInviteRoutes(HttpService& http, const ApiContext& api);

}  // namespace services
