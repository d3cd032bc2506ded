/*
 * Keeps a list of the player objects touching the bar and shifts them by the bar's own step. The
 * collision callbacks maintain the list by counting contacts per root object, and MoveTo reads it.
 */
#include "stage/auto_move_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "framework/static_value.h"

void AutoMoveBar::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject& root = collision.transform().Root().gameObject();
    if (!root.CompareTag(framework::StaticValue::TAG_PLAYER)) return;
    for (Rider& rider : riders_)
        if (rider.root.Get() == &root) {
            // One hero can touch with several shapes. After two enters the count is 2, so one exit
            // leaves him riding.
            ++rider.shapes;
            return;
        }
    riders_.push_back({engine::Ref<engine::GameObject>(root), 1});
}

void AutoMoveBar::OnCollisionExit2D(const engine::Collision2D& collision) {
    const engine::GameObject& root = collision.transform().Root().gameObject();
    for (Rider& rider : riders_)
        if (rider.root.Get() == &root) --rider.shapes;
    // Also drops riders whose object no longer exists, since no exit may come for them.
    std::erase_if(riders_, [](const Rider& r) { return !r.root || r.shapes <= 0; });
}

bool AutoMoveBar::IsCarrying(const engine::GameObject& rider) const {
    return std::any_of(riders_.begin(), riders_.end(),
                       [&](const Rider& r) { return r.root.Get() == &rider; });
}

void AutoMoveBar::MoveTo(engine::Vec2 position) {
    // Taken before the bar moves; afterwards the difference would be zero and the riders would
    // stay behind.
    const engine::Vec2 step = position - transform().Position();
    transform().SetPosition(position);
    for (const Rider& rider : riders_)
        if (engine::GameObject* root = rider.root.Get(); root && root->ActiveInHierarchy())
            root->transform().SetPosition(root->transform().Position() + step);
}

// Movers call this so that they need not know whether the object carries riders.
void AutoMoveBar::Move(engine::GameObject& object, engine::Vec2 position) {
    if (AutoMoveBar* bar = object.GetComponent<AutoMoveBar>())
        bar->MoveTo(position);
    else
        object.transform().SetPosition(position);
}
