#pragma once

#include <string>

#include "data/game_enums.h"

// A campaign stage at a difficulty: the stage being started or played.
struct StageData {
    std::string id;  // "1.1"
    Difficulty difficulty = Difficulty::Normal;

    bool operator==(const StageData&) const = default;
};
