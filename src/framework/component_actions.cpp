/*
 * Wraps a plain callback in a small coroutine that waits once and then calls it, and hands that
 * coroutine to the owner component to run.
 */
#include "framework/component_actions.h"

namespace framework {

namespace {

// The action is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once the starting function had returned.
engine::Routine AfterDelay(std::function<void()> action, float seconds) {
    co_await engine::Wait(seconds);
    action();
}

engine::Routine AtEndOfFrame(std::function<void()> action) {
    co_await engine::EndOfFrame();
    action();
}

}  // namespace

engine::RoutineHandle StartDelayAction(engine::Component& owner, std::function<void()> action,
                                       float seconds) {
    return owner.StartRoutine(AfterDelay(std::move(action), seconds));
}

engine::RoutineHandle StartActionEndOfFrame(engine::Component& owner,
                                            std::function<void()> action) {
    return owner.StartRoutine(AtEndOfFrame(std::move(action)));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace framework
