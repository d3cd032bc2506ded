#pragma once

#include "units/unit_enums.h"

// One live stat modifier of a unit. AddPercentBase values are fractions (0.1 is 10 %), AddPoint
// values absolute amounts. Two modifiers are the same when all three fields are equal.
struct ModifierData {
    ModifierData() = default;
    ModifierData(StatsType s, ModifierType t, float v) : stats(s), type(t), value(v) {}
    bool operator==(const ModifierData&) const = default;

    StatsType stats = StatsType::Damage;
    ModifierType type = ModifierType::AddPoint;
    float value = 0;
};

// The polymorphic modifier model. Kept for content that names it; the live modifiers of units
// are ModifierData.
class BaseModifier {
  public:
    BaseModifier(float value, ModifierType type, StatsType stats)
        : Value(value), Type(type), Stats(stats) {}
    virtual ~BaseModifier() = default;
    virtual int Priority() const = 0;
    virtual float GetModStatsValue(float stats, float baseStats) const = 0;

    float Value;
    ModifierType Type;
    StatsType Stats;
};

class ModifierValue : public BaseModifier {
  public:
    ModifierValue(float value, StatsType stats)
        : BaseModifier(value, ModifierType::AddPoint, stats) {}
    int Priority() const override { return 1; }
    float GetModStatsValue(float, float) const override { return Value; }
};

class ModifierPercent : public BaseModifier {
  public:
    ModifierPercent(float value, StatsType stats)
        : BaseModifier(value, ModifierType::AddPercentBase, stats) {}
    int Priority() const override { return 0; }
    float GetModStatsValue(float, float baseStats) const override { return Value * baseStats; }
};
