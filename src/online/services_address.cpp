/*
 * Chooses the base address of the services and checks an address's form by plain text search.
 * Resolve prefers the command line, then the stored preference, then the default. Only the stored
 * value goes through Problem here; command-line text is stored and returned as given.
 */
#include "online/services_address.h"

#include <spdlog/spdlog.h>

#include "engine/storage/prefs_store.h"

namespace online {

std::optional<std::string> ServicesAddress::Problem(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return "expected an http:// or https:// address";
    // The cast keeps bytes above 0x7f from turning negative where char is signed and so counting
    // as control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return "an address has no spaces or control characters";
    if (url.find_first_of("?#") != std::string_view::npos)
        return "an address has no query or fragment";
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string_view::npos)
        return "an address carries no user name or password";
    // The last colon starts the port unless it lies inside an IPv6 host's brackets: "[::1]" is all
    // host, while "[::1]:7350" splits into "[::1]" and 7350.
    const size_t colon = authority.rfind(':');
    const bool bracketed = authority.starts_with('[');
    const std::string_view host =
        colon == std::string_view::npos || (bracketed && colon < authority.find(']'))
            ? authority
            : authority.substr(0, colon);
    if (host.empty() || host == "[]") return "the address names no host";
    if (colon != std::string_view::npos && host.size() != authority.size()) {
        const std::string_view port = authority.substr(colon + 1);
        // The length and digit tests run first, so std::stoi can neither throw nor overflow; 65536
        // passes them and fails the range test.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos ||
            std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535)
            return "the port must be a number from 1 to 65535";
    }
    return {};
}

std::string ServicesAddress::Resolve(engine::PrefsStore* store, const std::string& commandLine) {
    if (!commandLine.empty()) {
        if (store) {
            store->SetString(kPrefsKey, commandLine);
            if (!store->Save()) spdlog::warn("The services address could not be saved");
        }
        return commandLine;
    }
    // Without a store nothing is read or saved, and the default is used.
    if (store && store->HasKey(kPrefsKey)) {
        std::string stored = store->GetString(kPrefsKey);
        if (!Problem(stored)) return stored;
        spdlog::warn("The stored services address is not usable; using the local server");
    }
    return kDefault;
}

}  // namespace online
