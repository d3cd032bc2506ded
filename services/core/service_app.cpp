/*
 * Builds the whole service from its options and starts and stops its parts. The constructor fills
 * in defaults, opens the store, loads keys and tables, and registers the routes, but does not
 * listen yet. Start then brings up whichever of rooms, HTTP API and settlement worker the options
 * ask for, and Stop ends them. The parts refer to each other, so they live in one heap object
 * whose member order fixes how they are built and destroyed.
 */
#include "core/service_app.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/api_context.h"
#include "core/audit_log.h"
#include "core/http_service.h"
#include "core/invite_mailbox.h"
#include "core/password_hasher.h"
#include "core/rate_limiter.h"
#include "core/rooms_server.h"
#include "core/service_keys.h"
#include "core/service_tables.h"
#include "core/sqlite_store.h"
#include "core/token_issuer.h"
#include "core/week_settlement.h"

namespace services {

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. Without HOME as well, the path is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brindle-services";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" /
           "brindle-services";
}

// True when the API would serve plain HTTP beyond loopback and the operator has not explicitly
// allowed it.
bool NeedsTlsRefusal(const ServiceOptions& options) {
    return options.runApi && !options.tls.Enabled() && !options.insecurePublic &&
           !IsLoopbackAddress(options.httpHost);
}

std::unique_ptr<Store> OpenStore(const ServiceOptions& options) {
    // The folder holds the keys and the database of password and token hashes: owner only.
    if (std::filesystem::create_directories(options.dataDir))
        std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all);
    // Permissions are set only on a folder created just now; an existing one keeps what it has.
    const auto file =
        options.databaseFile.empty() ? options.dataDir / "services.db" : options.databaseFile;
    // Files made while the store opens and migrates are readable by the owner only. The umask
    // belongs to the whole process, so it is put back on both the normal and the failing path.
    const mode_t previous = umask(077);
    std::unique_ptr<SqliteStore> store;
    try {
        store = std::make_unique<SqliteStore>(file);
        store->Migrate();
    } catch (...) {
        umask(previous);
        throw;
    }
    umask(previous);
    return store;
}

// Members are built in declaration order and destroyed in reverse. Options come first because the
// others are made from them, and the store precedes the keys because opening it creates the data
// folder. Rooms and worker come last, so they are gone before the store, keys, mailbox and audit
// log they use.
struct ServiceApp::Parts {
    explicit Parts(ServiceOptions given)
        : options(std::move(given)),
          store(OpenStore(options)),
          keys(ServiceKeys::LoadOrCreate(options.dataDir)),
          tables(ServiceTables::Load(options.contentDir)),
          hasher(options.passwordCost),
          audit(options.dataDir),
          api{options, *store, hasher, tokens,
              limiter, tables, keys,   options.runRooms ? &invites : nullptr},
          http(options.limits, options.tls),
          rooms(options.roomsLimits, keys, options.clock, invites, audit) {}

    ServiceOptions options;
    std::unique_ptr<Store> store;
    ServiceKeys keys;
    ServiceTables tables;
    PasswordHasher hasher;
    TokenIssuer tokens;
    RateLimiter limiter;
    InviteMailbox invites;
    AuditLog audit;
    ApiContext api;
    HttpService http;
    RoomsServer rooms;
    // Stays null unless Start is asked to run the worker.
    std::unique_ptr<SettlementWorker> worker;
};

namespace {

// Runs before Parts is built, so the parts can rely on both folders and the clock being set.
ServiceOptions Completed(ServiceOptions options) {
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.contentDir.empty()) options.contentDir = ServiceTables::DefaultContentDir();
    if (!options.clock)
        options.clock = [] {
            return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        };
    return options;
}

}  // namespace

ServiceApp::ServiceApp(ServiceOptions options)
    : parts_(std::make_unique<Parts>(Completed(std::move(options)))) {
    // The callbacks below keep references into the parts, which stay valid because the parts sit
    // on the heap and do not move.
    HttpService& http = parts_->http;
    const ApiContext& api = parts_->api;
    Store& store = *parts_->store;
    http.SetAuthenticator([&store, &api](std::string_view token) {
        // The store is searched by the token's hash, so the token itself need not be stored.
        return store.UserOfAccessToken(TokenIssuer::HashToken(token),
                                       api.Now().time_since_epoch().count());
    });
    http.SetUserHasher([keys = &parts_->keys](std::int64_t id) { return keys->HashUser(id); });
    http.SetAddressLimit(parts_->options.requestsPerMinute,
                         [&api] { return api.Now().time_since_epoch().count(); });
    // The first matching route serves, so the order of registration matters wherever two patterns
    // overlap.
    AddTimeRoutes(http, api);
    AddOperatorRoutes(http, api);
    AddAccountRoutes(http, api);
    AddProfileRoutes(http, api);
    AddTournamentRoutes(http, api);
    AddLeaderboardRoutes(http, api);
    AddRoomsTicketRoutes(http, api);
    AddInviteRoutes(http, api);
}

ServiceApp::~ServiceApp() {
    Stop();
}

bool ServiceApp::Start(std::string& error) {
    ServiceOptions& options = parts_->options;
    if (options.runApi) {
        // The TLS checks come before any socket is opened, so a refused configuration leaves
        // nothing running.
        if (NeedsTlsRefusal(options)) {
            error = "refusing plain HTTP on the non-loopback address " + options.httpHost +
                    ": give tls-cert and tls-key, or --insecure-public behind a TLS proxy";
            return false;
        }
        if (!parts_->http.Valid()) {
            error = "the TLS certificate or key cannot be read";
            return false;
        }
    }
    if (options.runRooms) {
        // Rooms start before HTTP because the default region needs the port really bound, which
        // with port 0 is known only now. It also means the options are settled before requests are
        // served.
        if (!parts_->rooms.Start(options.roomsHost, options.roomsPort)) {
            error = "cannot listen for rooms on " + options.roomsHost + ":" +
                    std::to_string(options.roomsPort) + " (UDP)";
            return false;
        }
        // Without regions of the operator's, the one region is this server's own rooms address.
        if (options.regions == ServiceOptions{}.regions)
            options.regions = {{"local", options.roomsHost, parts_->rooms.Port()}};
    }
    // If this fails, rooms may already be running; they run on until Stop or the destructor.
    if (options.runApi && !parts_->http.Start(options.httpHost, options.httpPort)) {
        error = "cannot listen on " + options.httpHost + ":" + std::to_string(options.httpPort);
        return false;
    }
    if (options.runWorker)
        parts_->worker = std::make_unique<SettlementWorker>(*parts_->store, options.clock,
                                                            options.settleInterval);
    return true;
}

// Also suits a Start that failed midway: stopping rooms that never ran and resetting a null worker
// do nothing.
void ServiceApp::Stop() {
    parts_->http.Stop();
    parts_->rooms.Stop();
    parts_->worker.reset();
}

int ServiceApp::HttpPort() const {
    return parts_->http.Port();
}

int ServiceApp::RoomsPort() const {
    // Stays 0 until rooms have been bound.
    return parts_->rooms.Port();
}

int ServiceApp::RoomsConnections() const {
    return parts_->rooms.WelcomedCount();
}

Store& ServiceApp::GetStore() {
    return *parts_->store;
}

}  // namespace services
