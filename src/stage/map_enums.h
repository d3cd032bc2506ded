#pragma once

#include "engine/util/enum_names.h"

// Kinds of the map's own trigger points (the numbers are the stage files' contract).
enum class MapTriggerPointType { EnterZone = 0, LockZone = 1, LoadNextEnemyPack = 2 };
ENGINE_ENUM_NAMES(MapTriggerPointType, EnterZone, LockZone, LoadNextEnemyPack);

// Which side of the view a zone wall bounds.
enum class CameraLockDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
ENGINE_ENUM_NAMES(CameraLockDirection, Left, Right, Up, Down);

// How the hero crosses the stage.
enum class ControllerType { Rambo = 0, Boat = 1 };
ENGINE_ENUM_NAMES(ControllerType, Rambo, Boat);
