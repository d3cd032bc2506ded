/*
 * Turns the command line and an optional config file into ServiceOptions, then runs the server or
 * one operator command. Options are parsed and checked before anything is started or opened, so a
 * bad one ends with exit code 2 and nothing touched, while run-time failures give 1. Serving holds
 * the calling thread until SIGINT or SIGTERM and then stops the app. Operator commands work
 * directly on the data folder or the store, do one job and return.
 */
#include "core/command_line.h"

#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <iostream>

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "core/service_app.h"
#include "core/service_keys.h"
#include "core/store.h"
#include "core/week_settlement.h"
#include "online_common/week.h"

namespace services {

namespace {

// "host:port" with a port of 0 to 65535 (0: any free port).
bool SplitAddress(const std::string& text, std::string& host, int& port) {
    // The last colon separates the port, so an IPv6 host keeps its own colons: "[::1]:7350" splits
    // into "[::1]" and "7350". A colon in first place would mean an empty host.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    try {
        size_t used = 0;
        const int value = std::stoi(text.substr(colon + 1), &used);
        // std::stoi stops quietly at the first character that is not a digit, so the used length
        // must match the whole port text: "7350x" uses 4 of 5 characters and is refused.
        if (used != text.size() - colon - 1 || value < 0 || value > 65535) return false;
        port = value;
    } catch (const std::exception&) {
        // Reached when the port text is empty, has no number or does not fit an int.
        return false;
    }
    host = text.substr(0, colon);
    // The brackets only mark off an IPv6 address in the text, so "[::1]" is stored as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return true;
}

// Splits at the first equals sign: "eu=localhost:7777" gives code "eu", host "localhost" and port
// 7777. After a failure the region may already hold its code, so the caller must not use it.
bool ParseRegion(const std::string& text, Region& region) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    region.code = text.substr(0, equals);
    return SplitAddress(text.substr(equals + 1), region.host, region.port);
}

// Upper-case digits are refused, not converted, so a code has a single spelling.
bool IsBoardCode(const std::string& code) {
    if (code.size() != 24) return false;
    for (char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A port that is not served is written as null.
std::string PortJson(int port) {
    return port > 0 ? std::to_string(port) : "null";
}

void WriteReadyFile(const std::string& path, int httpPort, int roomsPort) {
    // Placed beside the target so that both are in the same folder, where a rename can replace the
    // old file in one step.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, and so writes out its buffer, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << "{\"pid\": " << getpid() << ", \"http\": " << PortJson(httpPort)
            << ", \"rooms\": " << PortJson(roomsPort) << "}\n";
    }
    // Renamed into place so a reader never sees half a file.
    std::filesystem::rename(temporary, path);
}

// Blocks until a stop signal. Returns 0 after an orderly stop, and 1 if the service cannot be
// built or started or the ready file cannot be written.
int Serve(ServiceOptions options, const std::string& role, const std::string& readyFile) {
    options.runApi = role == "all" || role == "api";
    options.runWorker = role == "all" || role == "worker";
    options.runRooms = role == "all" || role == "rooms";

    // Signals are taken by one waiting thread; every other thread inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before ServiceApp is built: a thread copies the mask of its creator when it
    // starts, and one started earlier could receive SIGTERM with the default action, ending the
    // process without Stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ServiceApp> app;
    // Construction reports failure by throwing, Start by returning false with a text; both end in
    // a message and exit code 1.
    try {
        app = std::make_unique<ServiceApp>(options);
    } catch (const std::exception& error) {
        std::cerr << "brindle-services: " << error.what() << '\n';
        return 1;
    }
    std::string error;
    if (!app->Start(error)) {
        std::cerr << "brindle-services: " << error << '\n';
        return 1;
    }
    // The port is asked from the app because the configured one may be 0, meaning any free port.
    if (options.runApi) spdlog::info("listening on {}:{}", options.httpHost, app->HttpPort());
    if (options.runRooms) spdlog::info("rooms on {}:{} (UDP)", options.roomsHost, app->RoomsPort());
    // Written only after Start has succeeded, so whoever waits for the file finds ports already in
    // use by the service.
    if (!readyFile.empty()) {
        try {
            // A role that does not run passes 0, which PortJson writes as null.
            WriteReadyFile(readyFile, options.runApi ? app->HttpPort() : 0,
                           options.runRooms ? app->RoomsPort() : 0);
        } catch (const std::exception& failure) {
            std::cerr << "brindle-services: cannot write the ready file: " << failure.what()
                      << '\n';
            return 1;
        }
    }
    int signal = 0;
    // The signals are blocked, so one that arrived during start-up is still pending and makes this
    // return at once.
    sigwait(&stopSignals, &signal);
    spdlog::info("stopping");
    app->Stop();
    return 0;
}

// Only settle-week reads week, and only ban reads userId and lift. Exit code 2 marks a week that
// cannot be settled, 1 any other failure.
int Admin(const ServiceOptions& options, const std::string& command, const std::string& week,
          std::int64_t userId, bool lift) {
    try {
        // Handled before the store is opened, since it needs only the data folder.
        if (command == "rotate-keys") {
            ServiceKeys::Rotate(options.dataDir);
            std::cout << "keys rotated in " << options.dataDir.string() << '\n';
            return 0;
        }
        const auto store = OpenStore(options);
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        // Has no step of its own beyond the report: it relies on OpenStore for the schema work.
        if (command == "migrate") {
            std::cout << "schema version " << store->SchemaVersion() << '\n';
        } else if (command == "settle-week") {
            if (week.empty()) {
                // Without a week id, the finished weeks are settled together and the number
                // printed counts weeks; with one, it counts players.
                std::cout << SettleFinishedWeeks(*store, now) << " weeks settled\n";
            } else {
                const auto parsed = online_common::ParseWeekId(week);
                // The week must have ended strictly before now; one ending in this very second
                // still counts as unfinished.
                if (!parsed || parsed->end >= now) {
                    std::cerr << "brindle-services: " << week << " is not a finished week\n";
                    return 2;
                }
                std::cout << store->SettleWeek(week, now.time_since_epoch().count())
                          << " players settled\n";
            }
        } else if (command == "ban") {
            // One call serves both ways: a plain ban passes true and --lift passes false. A false
            // result is reported as an unknown user.
            if (!store->SetBanned(userId, !lift)) {
                std::cerr << "brindle-services: no user " << userId << '\n';
                return 1;
            }
            std::cout << "user " << userId << (lift ? " unbanned" : " banned") << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "brindle-services: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Brindle online services: time and week, accounts, tournament, leaderboards, chat",
                 "brindle-services"};
    app.set_config("--config", "", "Read options from an INI or TOML file");
    // Lets the options of the main command also stand after the subcommand, as in "serve --http
    // HOST:PORT".
    app.fallthrough();
    app.require_subcommand(1);

    // CLI11 keeps references to these variables and fills them during parse, so they must live
    // until then. Options that need more checking go into plain strings first and are converted
    // afterwards.
    ServiceOptions options;
    std::string dataDir, http = "127.0.0.1:7350", rooms = "127.0.0.1:7777", database, contentDir;
    std::vector<std::string> regions, boards;
    int settleSeconds = 60;
    app.add_option("--data-dir", dataDir, "Data folder (default: the user's data folder)");
    app.add_option("--database", database, "Database: sqlite:FILE (default: services.db there)");
    app.add_option("--http", http, "HTTP address HOST:PORT (port 0: any free port)")
        ->capture_default_str();
    app.add_option("--rooms", rooms,
                   "Rooms (realtime) UDP address HOST:PORT (port 0: any free port)")
        ->capture_default_str();
    app.add_option("--tls-cert", options.tls.certificate, "TLS certificate file (PEM)");
    app.add_option("--tls-key", options.tls.privateKey, "TLS private key file (PEM)");
    app.add_option("--trusted-proxy", options.limits.trustedProxies,
                   "Address of a TLS proxy whose X-Forwarded-For is believed (repeatable)");
    app.add_flag("--insecure-public", options.insecurePublic,
                 "Serve plain HTTP on a public address (only behind a TLS proxy)");
    app.add_option("--threads", options.limits.threads, "HTTP worker threads")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--min-version", options.minVersion,
                   "Oldest client version allowed in the tournament")
        ->capture_default_str();
    app.add_option("--latest-version", options.latestVersion, "Newest client version")
        ->capture_default_str();
    app.add_option("--daily-entry-limit", options.dailyEntryLimit, "Tournament entries per day")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--requests-per-minute", options.requestsPerMinute,
                   "Requests a minute from one address, on any route")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--region", regions, "Rooms region CODE=HOST:PORT (repeatable)");
    app.add_option("--leaderboard-code", boards,
                   "Read code of a pipe-text board, 24 hex digits (repeatable)");
    app.add_option("--content", contentDir, "The game's content folder (tournament tables)");
    app.add_option("--settle-interval", settleSeconds, "Seconds between week settlement runs")
        ->check(CLI::Range(1, 86400))
        ->capture_default_str();

    std::string role = "all", readyFile;
    CLI::App* serve = app.add_subcommand("serve", "Run the services");
    serve->add_option("--role", role, "Run one role only")
        ->check(CLI::IsMember({"all", "api", "worker", "rooms"}))
        ->capture_default_str();
    serve->add_option("--ready-file", readyFile,
                      "Write {\"pid\", \"http\", \"rooms\"} here once listening");

    CLI::App* admin = app.add_subcommand("admin", "Operator commands");
    // Exactly one operator command must follow "admin"; otherwise parsing fails.
    admin->require_subcommand(1);
    std::string week;
    std::int64_t userId = 0;
    bool lift = false;
    admin->add_subcommand("migrate", "Bring the database to the newest schema");
    admin->add_subcommand("settle-week", "Settle finished weeks (or one WEEK)")
        ->add_option("week", week, "Week id (twelve digits)");
    CLI::App* ban = admin->add_subcommand("ban", "Close an account and end its sessions");
    ban->add_option("user", userId, "User id")->required()->check(CLI::NonNegativeNumber);
    ban->add_flag("--lift", lift, "Lift the ban instead");
    admin->add_subcommand("rotate-keys", "Make new server keys");

    try {
        app.parse(argc, argv);
        // Runs on the default text too. A ValidationError is a kind of ParseError, so these checks
        // end in the same catch below as CLI11's own errors.
        if (!SplitAddress(http, options.httpHost, options.httpPort))
            throw CLI::ValidationError("--http", "expected HOST:PORT, got " + http);
        if (!SplitAddress(rooms, options.roomsHost, options.roomsPort))
            throw CLI::ValidationError("--rooms", "expected HOST:PORT, got " + rooms);
        if (!regions.empty()) {
            // Regions given by the user replace those already in the options instead of adding to
            // them.
            options.regions.clear();
            for (const std::string& text : regions) {
                Region region;
                if (!ParseRegion(text, region))
                    throw CLI::ValidationError("--region", "expected CODE=HOST:PORT, got " + text);
                options.regions.push_back(region);
            }
        }
        // The codes are all checked before the list is taken over; without the option the list in
        // options stays as it is.
        if (!boards.empty()) {
            for (const std::string& code : boards)
                if (!IsBoardCode(code))
                    throw CLI::ValidationError("--leaderboard-code",
                                               "expected 24 lower-case hex digits");
            options.leaderboardCodes = boards;
        }
        if (!database.empty()) {
            // A search from position 0 that must match at 0 is a "starts with" test. The seven
            // characters of the prefix are then cut off: "sqlite:game.db" leaves "game.db".
            if (database.rfind("sqlite:", 0) != 0)
                throw CLI::ValidationError(
                    "--database", "only sqlite:FILE is built in this version (PostgreSQL later)");
            options.databaseFile = database.substr(7);
        }
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp is itself a ParseError, so its catch has to come first.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // Code 0 marks requests that are not mistakes, and CLI11 prints those itself. Real errors
        // return 2 in place of CLI11's own codes.
        if (error.get_exit_code() == 0) return app.exit(error);
        std::cerr << "brindle-services: " << error.what() << '\n';
        return 2;
    }
    // Set only now because dataDir has no value before parsing; an empty one selects the default
    // folder.
    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    options.contentDir = contentDir;
    options.settleInterval = std::chrono::seconds(settleSeconds);

    // A CLI11 command converts to true once it was seen on the command line. As one subcommand is
    // required at both levels, the final return is only a fallback.
    if (*serve) return Serve(options, role, readyFile);
    for (CLI::App* command : admin->get_subcommands())
        if (*command) return Admin(options, command->get_name(), week, userId, lift);
    return 2;
}

}  // namespace services
