#pragma once

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/singleton.h"
#include "units/base_unit.h"

// The registry of a stage's living units: how a hit finds the unit behind a collider, and who
// the hero is. One per "GamePlay" scene, made with the scene's game controller; the combat code
// (bullets, sensors, spawners) reaches it without knowing the modes above it.
class UnitRegistry : public framework::Singleton<UnitRegistry> {
  public:
    static constexpr const char* kTypeName = "UnitRegistry";

    BaseUnit* Player() const { return player_.Get(); }
    // The scene's hero; null without a registry or a hero.
    static BaseUnit* TryPlayer() {
        const UnitRegistry* units = TryInstance();
        return units ? units->Player() : nullptr;
    }
    void SetPlayer(BaseUnit* unit) { player_ = engine::Ref<BaseUnit>(unit); }

    // Registers or replaces the unit of an object. The registry keeps insertion order.
    void AddUnit(engine::GameObject& object, BaseUnit& unit);
    void RemoveUnit(const engine::GameObject& object);
    BaseUnit* GetUnit(const engine::GameObject& object) const;
    // The unit a collider designates: body parts and destructible obstacles by their own object,
    // enemies and the hero by their root object's tag.
    BaseUnit* GetUnit(const engine::Collider2D& collider) const;
    // The living registered units, in registration order.
    std::vector<BaseUnit*> Units() const;

    // Halts or resumes the per-frame behaviour of every unit but rubber boats.
    void SetActiveAllUnits(bool enabled);
    // Deactivates every registered unit whose root object is tagged "Enemy".
    void DeactiveEnemies();
    // Every living unit below `y` falls out of the world (the maps' kill plane).
    void KillUnitsBelow(float y);

  private:
    using Entry = std::pair<engine::Ref<engine::GameObject>, engine::Ref<BaseUnit>>;
    std::vector<Entry>::const_iterator Find(const engine::GameObject& object) const;

    std::vector<Entry> activeUnits_;
    engine::Ref<BaseUnit> player_;
};
