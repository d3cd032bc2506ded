/*
 * Runs the hung actions in the order they were added.
 */
#include "stage/stage_event_trigger.h"

void StageEventTrigger::OnHeroEnter() {
    for (const std::function<void()>& action : actions_) action();
}
