#pragma once

#include <cstdint>

#include "engine/util/enum_names.h"

// The unit id of each boss template; also the icon key of the boss bar.
enum class BossType : int32_t {
    None = 0,
    Megatron = 1000,
    Megatank = 1001,
    Venom = 1002,
    Submarine = 1003,
    Professor = 1004,
    Monkey = 1005,
};
ENGINE_ENUM_NAMES(BossType, None, Megatron, Megatank, Venom, Submarine, Professor, Monkey);
