#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace online {

// Where the game finds our online services: a setting of the player's, kept in the preferences
// store under a plain key, changed with `--services URL`.
class ServicesAddress {
  public:
    static constexpr const char* kPrefsKey = "services_url";
    // The local server that scripts/services.sh starts.
    static constexpr const char* kDefault = "http://127.0.0.1:7350";

    // Why `url` cannot be a services address, or nothing when it can. It must be an http:// or
    // https:// address of a host, optionally with a port and a path, without credentials, query
    // or fragment.
    static std::optional<std::string> Problem(std::string_view url);
    // The address to use: `commandLine` when given (then also stored for later runs), else the
    // stored one, else the default. A stored value that is not an address is ignored (logged).
    static std::string Resolve(engine::PrefsStore* store, const std::string& commandLine);
};

}  // namespace online
