#pragma once

#include "units/base_unit.h"

class Rambo;

// A unit the hero rides. The rider's controls go to the vehicle while he is in it.
class Vehicle : public BaseUnit {
  public:
    // Kept for vehicles that run dry; the boats' never does.
    float fuel = 0;
    bool infinityFuel = true;

    virtual Rambo* Player() const = 0;
    virtual void GetIn(Rambo& hero) = 0;
    virtual void GetOut() = 0;
};
