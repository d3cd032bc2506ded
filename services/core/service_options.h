#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/http_service.h"
#include "core/password_hasher.h"
#include "core/rooms_server.h"

namespace services {

// A rooms region the game may ping: its code and the rooms server's address.
struct Region {
    std::string code;
    std::string host;
    int port = 0;
    bool operator==(const Region&) const = default;
};

// Everything a running service is told: from the command line and the config file, or set
// directly by tests.
struct ServiceOptions {
    std::string httpHost = "127.0.0.1";
    int httpPort = 7350;
    std::filesystem::path dataDir;
    // The SQLite file; empty: services.db in the data folder.
    std::filesystem::path databaseFile;
    TlsFiles tls;
    bool insecurePublic = false;
    HttpLimits limits;
    // Clients older than `minVersion` get code 2 (no tournament until updated), older than
    // `latestVersion` code 1 (an update is announced).
    int minVersion = 1;
    int latestVersion = 1;
    int dailyEntryLimit = 5;
    // Requests a minute from one address, on any route.
    int requestsPerMinute = 600;
    std::vector<Region> regions{{"local", "127.0.0.1", 7777}};
    // Read codes of the pipe-text boards this server keeps (24 lower-case hex digits each).
    std::vector<std::string> leaderboardCodes{"6272696e646c65626f617264"};
    PasswordCost passwordCost = PasswordCost::Production();
    // The game's content folder, for the survival score table and the week rewards.
    std::filesystem::path contentDir;
    std::chrono::seconds settleInterval{60};
    // The rooms role's UDP address and its limits. Port 0 (any free port; /v1/regions names the
    // one taken) unless set: the command line's default is 7777, and services run in-process by
    // tests never collide on a fixed port.
    std::string roomsHost = "127.0.0.1";
    int roomsPort = 0;
    RoomsLimits roomsLimits;
    bool runApi = true;
    bool runRooms = true;
    bool runWorker = true;
    // The service's clock; tests set weeks and days with it.
    std::function<std::chrono::sys_seconds()> clock;
};

// Default data folder: $XDG_DATA_HOME/brindle-services, else ~/.local/share/brindle-services.
std::filesystem::path DefaultDataDir();

}  // namespace services
