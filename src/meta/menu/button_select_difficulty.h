#pragma once

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

// A difficulty on the stage sheet, with its highlight (chosen), lock (not yet playable) and tick
// (completed).
class ButtonSelectDifficulty : public engine::Component {
  public:
    Difficulty difficulty = Difficulty::Normal;
    engine::Ref<engine::GameObject> highlight, lockObject, tick;

    static ButtonSelectDifficulty& Create(engine::Scene& scene, engine::Transform& parent,
                                          Difficulty difficulty, engine::Vec2 position);

    bool IsLocked() const { return lockObject && lockObject->ActiveSelf(); }
    // Click sound; locked: a toast says what unlocks it; else posts SelectDifficulty.
    void Select();
};
