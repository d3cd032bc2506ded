#pragma once

#include <string_view>

namespace online_common {

// Avatars are pictures built into the game, chosen by id; no photo address is ever stored.
inline constexpr int kBuiltInAvatarCount = 12;
inline constexpr bool IsBuiltInAvatar(long long id) {
    return id >= 0 && id < kBuiltInAvatarCount;
}

// A display name (and an account name): 3 to 20 characters of letters (any script), digits,
// space, ".", "_" and "-", as valid UTF-8, not starting or ending with a space.
bool IsValidDisplayName(std::string_view name);

}  // namespace online_common
