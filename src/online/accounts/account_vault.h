#pragma once

#include <map>
#include <string>

namespace online {

// The account's secrets on this device, kept only in the encrypted profile store: the guest's
// device secret, the refresh token of the session, whose session it is, and whether the device's
// guest has been given a name and password. Every change is flushed at once. Without a profile
// (a test, a store that could not open) they live in memory for the run. Main thread only.
class AccountVault {
  public:
    enum class Key { DeviceSecret, RefreshToken, SessionKind, DeviceLinked };

    std::string Get(Key key) const;
    // False when the store could not be flushed (the value is still held for this run).
    bool Set(Key key, const std::string& value);

    // The device secret, made (and stored) on first use: 256 random bits in hex.
    std::string DeviceSecret();

    // The plain key name of each value (stored encrypted like every profile key).
    static const char* KeyName(Key key);

  private:
    std::map<Key, std::string> memory_;
};

}  // namespace online
