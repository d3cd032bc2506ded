#pragma once

#include <functional>

#include "engine/core/component.h"

namespace framework {

// Runs the action after `seconds` of game time, as a routine of the component: it does not run
// if the component's object is deactivated or destroyed first.
engine::RoutineHandle StartDelayAction(engine::Component& owner, std::function<void()> action,
                                       float seconds);
// Runs the action at the end of the current frame, under the same condition.
engine::RoutineHandle StartActionEndOfFrame(engine::Component& owner, std::function<void()> action);
// Shows or hides an object held by a weak reference; nothing when it is gone.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

}  // namespace framework
