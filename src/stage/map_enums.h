#pragma once

// Kinds of the map's own trigger points (the numbers are the stage files' contract).
enum class MapTriggerPointType { EnterZone = 0, LockZone = 1, LoadNextEnemyPack = 2 };

// Which side of the view a zone wall bounds.
enum class CameraLockDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// How the hero crosses the stage.
enum class ControllerType { Rambo = 0, Boat = 1 };
