/*
 * Listens for the bomb support item and answers each use with its own Strike routine, which drops
 * a row of bombs across the view.
 */
#include "modes/survival_bomb_strike.h"

#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "units/unit_services.h"
#include "weapons/bomb_support.h"
#include "weapons/weapon_templates.h"

void SurvivalBombStrike::Start() {
    framework::RegisterListener<framework::EventID::UseSupportItemBomb>(
        *this, [this] { StartRoutine(Strike()); });
}

engine::Routine SurvivalBombStrike::Strike() {
    const GameCameraView* view = GameCameraView::Get();
    if (!view) co_return;
    // The edges are read once, so the row keeps its place if the camera moves. A view from x = 0
    // to 10 gets ten bombs, at 0 to 9.
    const ViewEdges edges = view->Edges();
    for (float x = edges.left.x; x < edges.right.x; x += kSpacing) {
        if (auto* bomb = dynamic_cast<BaseBombSupport*>(SpawnBullet(
                framework::PoolKind::SupportBomb, BulletTemplates::kBombSupportSurvival)))
            bomb->Active({x, edges.top.y + kHeightAboveView},
                         engine::Random::Range(kDamageMin, kDamageMax), nullptr);
        co_await engine::Wait(kInterval);
    }
}
