#pragma once

#include <string>

#include "online_common/profile_rules.h"

// The built-in avatar pictures a player picks from: one drawable per id, portraits in a disc.
inline std::string AvatarPicture(int id) {
    const int shown = online_common::IsBuiltInAvatar(id) ? id : 0;
    return "Sprites/Avatar/" + std::to_string(shown);
}
