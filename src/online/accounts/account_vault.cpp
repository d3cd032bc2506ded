/*
 * Reads and writes the account's values through the current profile when there is one and through
 * an in-memory map otherwise, choosing between the two anew on every call.
 */
#include "online/accounts/account_vault.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "data/profile/profile_manager.h"

namespace online {

using Brindle::Sdk::PrefsHelper::StringProfileData;

// The values are stored under these names, so changing one leaves an already saved value unread.
const char* AccountVault::KeyName(Key key) {
    switch (key) {
        case Key::DeviceSecret:
            return "account_device_secret";
        case Key::RefreshToken:
            return "account_refresh_token";
        case Key::SessionKind:
            return "account_session_kind";
        case Key::DeviceLinked:
            return "account_device_linked";
    }
    return "";
}

std::string AccountVault::Get(Key key) const {
    if (const UserProfile* profile = ProfileManager::UserProfile())
        return StringProfileData(KeyName(key), "", profile->Context(), false).LoadFromStore("");
    const auto it = memory_.find(key);
    return it == memory_.end() ? std::string() : it->second;
}

bool AccountVault::Set(Key key, const std::string& value) {
    UserProfile* profile = ProfileManager::UserProfile();
    if (!profile) {
        memory_[key] = value;
        return true;
    }
    // The result is that of SaveAll, which runs on every change. The log gets the key's name, not
    // the value.
    StringProfileData(KeyName(key), "", profile->Context(), false).Save(value);
    if (ProfileManager::SaveAll()) return true;
    spdlog::warn("Account: '{}' could not be saved", KeyName(key));
    return false;
}

std::string AccountVault::DeviceSecret() {
    std::string secret = Get(Key::DeviceSecret);
    if (!secret.empty()) return secret;
    unsigned char bytes[32];
    // On failure nothing is stored, so the next call tries again.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        spdlog::error("Account: no random bytes for a device secret");
        return {};
    }
    static const char* const kHex = "0123456789abcdef";
    for (unsigned char b : bytes) {
        // High half first, two characters a byte: 0xAF gives 10 and 15, so 'a' then 'f', and 32
        // bytes make 64 characters.
        secret += kHex[b >> 4];
        secret += kHex[b & 15];
    }
    Set(Key::DeviceSecret, secret);
    return secret;
}

}  // namespace online
