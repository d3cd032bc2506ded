#pragma once

#include <cstdint>

#include "engine/util/enum_names.h"

// The four-state machine every enemy runs; stored as its integer value.
enum class EnemyState : int32_t {
    None = 0,
    Idle = 1,
    Patrol = 2,
    Attack = 3,
    Die = 4,
};
ENGINE_ENUM_NAMES(EnemyState, None, Idle, Patrol, Attack, Die);
