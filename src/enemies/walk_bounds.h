#pragma once

// The stretch of x an enemy keeps to: the inside of its zone, between the zone's walls.
struct WalkBounds {
    float left = 0, right = 0;
};
