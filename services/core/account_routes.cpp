/*
 * Registers the HTTP routes for signing up, signing in, linking a name to a player, renewing
 * tokens and signing out. Except for logout, a handler first counts the request against its
 * address, then parses the body strictly, works through the store and answers with a Reply.
 * Register, login and device end in Session, which starts a stored session and returns its tokens;
 * refresh exchanges one token set for the next, and link issues none. Plain passwords go only to
 * the hasher, and the store is handed hashes.
 */
#include <spdlog/spdlog.h>

#include <variant>

#include "core/api_context.h"
#include "core/json_replies.h"
#include "core/password_hasher.h"
#include "core/rate_limiter.h"
#include "core/token_issuer.h"
#include "online_common/profile_rules.h"

namespace services {

namespace {

// The count is shared by the routes that use it, since the key holds only the address: 20 logins
// and 10 registrations within a minute use up the 30.
constexpr RateLimiter::Rule kAuthPerAddress{30, std::chrono::minutes(1)};
// Failed sign-ins of one account name, from anywhere.
constexpr RateLimiter::Rule kFailuresPerAccount{5, std::chrono::minutes(15)};
// Both ends are allowed. Login checks only the upper one, which also bounds the text given to the
// hasher.
constexpr std::size_t kMinPassword = 8, kMaxPassword = 128;
constexpr std::size_t kMinDeviceSecret = 32, kMaxDeviceSecret = 256;

// Login gives this one reply for an unusable body, an unknown name and a wrong password, so the
// answer does not tell which names exist.
Reply WrongCredentials() {
    return Reply::Error(401, "wrong_credentials", "wrong name or password");
}

// Login sends this only after the password has matched, so guessing a name does not reveal that
// its account is closed.
Reply Banned() {
    return Reply::Error(403, "banned", "This account is closed.");
}

// The plain tokens leave only in this reply. The store gets tokens.stored, and refresh and logout
// later look a token up by its hash. The ban flag is not examined here, so login and device check
// it before calling.
Reply Session(const ApiContext& api, const User& user) {
    const IssuedTokens tokens = api.tokens.Issue(api.Now().time_since_epoch().count());
    api.store.StartSession(user.id, tokens.stored);
    return JsonReply(200, {{"accessToken", tokens.accessToken},
                           {"expiresIn", TokenIssuer::kAccessLifetime.count()},
                           {"refreshToken", tokens.refreshToken},
                           {"user", UserJson(user)}});
}

// Changes only A to Z, whatever the locale, and leaves other bytes alone: "Max_7" becomes "max_7".
std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

struct NameAndPassword {
    std::string name;
    std::string password;
};

// A valid name and password from the body, or the reply that refuses them.
std::variant<NameAndPassword, Reply> ReadNameAndPassword(const RequestContext& request) {
    // Checks run from body to name to password and the first failure picks the reply. A missing
    // field is answered like a body that does not parse.
    const auto body = online_common::StrictJson::ParseObject(request.Body());
    if (!body) return BadBody();
    auto name = body->String("username");
    auto password = body->String("password");
    if (!name || !password) return BadBody();
    if (!online_common::IsValidDisplayName(*name))
        return Reply::Error(400, "invalid_username",
                            "Names have 3 to 20 letters, digits, spaces, '.', '_' or '-'.");
    if (password->size() < kMinPassword || password->size() > kMaxPassword)
        return Reply::Error(400, "invalid_password", "Passwords have 8 to 128 characters.");
    return NameAndPassword{std::move(*name), std::move(*password)};
}

}  // namespace

// The handlers keep a reference to api and run later, on requests, so the context must outlive the
// routes.
void AddAccountRoutes(HttpService& http, const ApiContext& api) {
    // True means refuse. Asking also counts as an attempt, so a handler calls this once, before
    // any parsing or hashing.
    auto limited = [&api](const RequestContext& request) {
        return !api.limiter.Allow("auth:" + request.remoteAddress, kAuthPerAddress,
                                  api.Now().time_since_epoch().count());
    };

    http.Route("POST", "/v1/auth/register", Access::Public,
               [&api, limited](RequestContext& request) {
                   if (limited(request)) return TooMany();
                   auto read = ReadNameAndPassword(request);
                   // With the Reply case gone, the std::get below cannot throw.
                   if (auto* refused = std::get_if<Reply>(&read)) return *refused;
                   auto& [name, password] = std::get<NameAndPassword>(read);
                   const auto hash = api.hasher.Hash(password);
                   // An empty hash means the hasher could not take the work now. Nothing is stored
                   // yet, so the client can simply repeat the request.
                   if (!hash) return Reply::Error(503, "busy", "Try again in a moment.");
                   const auto user =
                       api.store.CreateAccount(name, *hash, api.Now().time_since_epoch().count());
                   // No lookup runs beforehand: the store alone decides whether the name is free,
                   // which leaves no gap between a check and the insert.
                   if (!user) return Reply::Error(409, "name_taken", "That name is taken.");
                   return Session(api, *user);
               });

    http.Route("POST", "/v1/auth/login", Access::Public, [&api, limited](RequestContext& request) {
        if (limited(request)) return TooMany();
        const auto body = online_common::StrictJson::ParseObject(request.Body());
        const auto name = body ? body->String("username") : std::nullopt;
        const auto password = body ? body->String("password") : std::nullopt;
        if (!name || !password || password->size() > kMaxPassword) return WrongCredentials();
        const std::int64_t now = api.Now().time_since_epoch().count();
        // Lower-cased so that "RAIDER" and "raider" share one failure count; the prefix keeps
        // these keys apart from the "auth:" ones in the same limiter.
        const std::string accountKey = "account:" + Lowered(*name);
        // Only asks; failures are added by Allow below. It comes before the password check, so
        // past the limit even the right password is refused.
        if (api.limiter.Exceeded(accountKey, kFailuresPerAccount, now)) return TooMany();
        const auto account = api.store.FindAccount(*name);
        if (!account) {
            // An unknown name still puts the hasher to work, as Verify would for a real account,
            // and its failure is counted the same way.
            api.hasher.Waste(*password);
            api.limiter.Allow(accountKey, kFailuresPerAccount, now);
            return WrongCredentials();
        }
        if (!api.hasher.Verify(account->passwordHash, *password)) {
            api.limiter.Allow(accountKey, kFailuresPerAccount, now);
            return WrongCredentials();
        }
        // A correct password clears the count, so old typing errors do not add to later ones.
        api.limiter.Forget(accountKey);
        if (account->user.banned) return Banned();
        // The plain password is at hand only during sign-in, so this is the moment to renew an
        // outdated hash. If hashing fails, the old hash stays and the sign-in goes on.
        if (api.hasher.NeedsRehash(account->passwordHash))
            if (const auto stronger = api.hasher.Hash(*password))
                api.store.SetPasswordHash(account->user.id, *stronger);
        return Session(api, account->user);
    });

    // The secret is both identity and proof: its first use creates the user and later uses find
    // the same one. The "device:" prefix is part of the hashed text, so changing it would turn
    // known devices into new players.
    http.Route("POST", "/v1/auth/device", Access::Public, [&api, limited](RequestContext& request) {
        if (limited(request)) return TooMany();
        const auto body = online_common::StrictJson::ParseObject(request.Body());
        const auto secret = body ? body->String("deviceSecret") : std::nullopt;
        if (!secret || secret->size() < kMinDeviceSecret || secret->size() > kMaxDeviceSecret)
            return Reply::Error(400, "invalid_device_secret",
                                "The device secret must have 32 to 256 characters.");
        // A device secret is a long random value: a fast hash keeps it out of the store.
        const User user = api.store.FindOrCreateDeviceUser(Sha256Hex("device:" + *secret),
                                                           api.Now().time_since_epoch().count());
        if (user.banned) return Banned();
        return Session(api, user);
    });

    http.Route("POST", "/v1/auth/link", Access::User, [&api, limited](RequestContext& request) {
        if (limited(request)) return TooMany();
        auto read = ReadNameAndPassword(request);
        if (auto* refused = std::get_if<Reply>(&read)) return *refused;
        auto& [name, password] = std::get<NameAndPassword>(read);
        // Dereferenced unchecked: the handler relies on Access::User to have filled in userId.
        const auto user = api.store.FindUser(*request.userId);
        if (!user) return Reply::Error(404, "not_found", "No such user.");
        if (user->hasAccountName)
            return Reply::Error(409, "already_linked", "This player already has an account.");
        // Hashing waits until the user is known to have no account name, so refused requests cost
        // no hashing.
        const auto hash = api.hasher.Hash(password);
        if (!hash) return Reply::Error(503, "busy", "Try again in a moment.");
        if (!api.store.LinkAccount(user->id, name, *hash))
            return Reply::Error(409, "name_taken", "That name is taken.");
        return JsonReply(200, {{"user", UserJson(*user)}});
    });

    http.Route(
        "POST", "/v1/auth/refresh", Access::Public, [&api, limited](RequestContext& request) {
            if (limited(request)) return TooMany();
            const auto body = online_common::StrictJson::ParseObject(request.Body());
            const auto token = body ? body->String("refreshToken") : std::nullopt;
            if (!token) return BadBody();
            const std::int64_t now = api.Now().time_since_epoch().count();
            // Issued before the old token is checked, because the store swaps old for new in a
            // single call. Unless the outcome is Rotated, these tokens are dropped and the client
            // never sees them.
            const IssuedTokens next = api.tokens.Issue(now);
            const RefreshResult result =
                api.store.RotateRefreshToken(TokenIssuer::HashToken(*token), next.stored, now);
            // Only the log tells reuse from other failures; the client gets the same 401 either
            // way.
            if (result.outcome == RefreshOutcome::Reused)
                spdlog::warn("refresh token reused: session family revoked");
            const auto user = result.outcome == RefreshOutcome::Rotated
                                  ? api.store.FindUser(result.userId)
                                  : std::nullopt;
            if (!user)
                return Reply::Error(401, "invalid_token", "The session has ended; sign in again.");
            return JsonReply(200, {{"accessToken", next.accessToken},
                                   {"expiresIn", TokenIssuer::kAccessLifetime.count()},
                                   {"refreshToken", next.refreshToken},
                                   {"user", UserJson(*user)}});
        });

    // Needs no body: the session is found through the hash of the access token. BearerToken() is
    // dereferenced on the strength of Access::User.
    http.Route("POST", "/v1/auth/logout", Access::User, [&api](RequestContext& request) {
        api.store.RevokeSessionOfAccessToken(TokenIssuer::HashToken(*request.BearerToken()));
        return Reply{204, "", "application/json"};
    });
}

}  // namespace services
