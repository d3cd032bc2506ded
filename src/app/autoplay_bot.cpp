#include "app/autoplay_bot.h"

#include <cmath>
#include <limits>
#include <utility>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "engine/ui/ui_module.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "modes/game_controller.h"
#include "modes/hud_save_me.h"
#include "modes/ui_controller.h"
#include "stage/base_item_drop.h"
#include "stage/camera_follow.h"

namespace app {

namespace sv = framework::StaticValue;
namespace layers = framework::GameLayers;

namespace {

// Null unless the whole chain exists, from HUD through panel object to component, and the panel is
// open.
HudSaveMe* OpenRevivePanel() {
    UIController* ui = CampaignHudPanel::Hud();
    engine::GameObject* object = ui ? ui->hudSaveMe.Get() : nullptr;
    HudSaveMe* panel = object ? object->GetComponent<HudSaveMe>() : nullptr;
    return panel && panel->IsOpen() ? panel : nullptr;
}

}  // namespace

void AutoplayBot::ReleaseControls() {
    controls_->ReleaseAll();
}

void AutoplayBot::Update() {
    controls_->BeginFrame();
    GameController* game = GameController::TryInstance();
    if (!game) return;
    // Looks follow real time: panels open while the game is paused.
    sinceLook_ += engine::Time::unscaledDeltaTime();
    playSinceLook_ += engine::Time::deltaTime();
    if (sinceLook_ + 1e-4f < kReactionSeconds) return;
    const float realElapsed = std::exchange(sinceLook_, 0.0f);
    const float playElapsed = std::exchange(playSinceLook_, 0.0f);
    if (AnswerPanels(realElapsed)) {
        ReleaseControls();
        return;
    }
    panelTimer_ = 0;
    BaseUnit* hero = game->Player();
    if (!hero || !game->IsGameStarted() || game->IsPaused() || hero->isDead || !hero->Enabled()) {
        ReleaseControls();
        return;
    }
    Play(*hero, playElapsed);
}

bool AutoplayBot::AnswerPanels(float elapsed) {
    UIController* hud = CampaignHudPanel::Hud();
    engine::GameObject* sheet = hud ? hud->hudSelectBooster.Get() : nullptr;
    HudSaveMe* revive = OpenRevivePanel();
    const bool sheetOpen = sheet && sheet->ActiveInHierarchy();
    const HudBoss* boss = hud ? hud->hudBoss.Get() : nullptr;
    const engine::GameObject* info = boss ? boss->infoBossMegatron.Get() : nullptr;
    // The boss presentation opens with FIGHT selected, like the sheet with START.
    const bool presenting = info && info->ActiveInHierarchy();
    // The survival rules open with START selected, too.
    const engine::GameObject* guide = hud ? hud->hudSurvivalGuide.Get() : nullptr;
    const bool guideOpen = guide && guide->ActiveInHierarchy();
    if (!sheetOpen && !revive && !presenting && !guideOpen) return false;
    panelTimer_ += elapsed;
    engine::ui::UiModule* ui = engine::ui::UiModule::Find();
    if (panelTimer_ < kPanelAnswerSeconds || !ui) return true;
    panelTimer_ = 0;
    if (sheetOpen || presenting || guideOpen) {
        // The sheet opens with START selected: no boosters, straight into the stage.
        controls_->Submit();
        return true;
    }
    engine::ui::Button* pay = revive->btnReviveByGem.Get();
    const int gems = GameData::playerResources ? GameData::playerResources->gem : 0;
    if (!pay || gems < sv::COST_REVIVE_BY_GEM || !pay->IsInteractable()) return true;
    // Keyboard and gamepad players move the selection onto the button and press it.
    ui->Select(pay);
    controls_->Submit();
    return true;
}

void AutoplayBot::Play(BaseUnit& hero, float dt) {
    BotControls& input = *controls_;
    const CameraFollow* camera = CameraFollow::TryInstance();
    const engine::Vec2 at = hero.transform().Position();
    const engine::Vec2 body = hero.BodyCenterPoint();
    View view{at.x - 7, at.x + 7, at.y - 4, at.y + 4};
    if (camera) view = {camera->Left().x, camera->Right().x, camera->Bottom().y, camera->Top().y};

    int group = 0;
    BaseUnit* threat = NearestThreat(body, view, group);
    // Stages run left to right; an arena is held from its middle, towards the nearest enemy.
    float direction = GameData::mode == GameMode::Survival ? ArenaDirection(at.x) : 1;
    bool stomp = false;
    if (threat) {
        const engine::Vec2 aim = threat->BodyCenterPoint() - body;
        const float distance = aim.Length();
        // On a boat, a threat at arm's length is met with a jump: the boat rises out of its
        // reach, and its splash-down hurts what stands beside it.
        stomp = hero.isOnVehicle && std::abs(aim.x) < kBoatStompRange;
        const engine::Vec2 d = distance > 1e-4f ? aim * (1 / distance) : engine::Vec2{1, 0};
        input.Attack(d);
        // Scenery in the line of fire (crates, a ledge): close in and over it instead.
        const bool clearShot =
            !engine::Physics2D::Linecast(body, threat->BodyCenterPoint(), layers::kSolid);
        // Keyboard aim comes in steps of 45°: a target lying low under the level shots and too
        // far for the diagonal is dealt with up close (the knife takes over in reach).
        const bool underTheShots = input.AimsInSteps() && aim.y < -kLowTargetDrop &&
                                   std::abs(aim.y) < std::abs(aim.x) * 0.4f;
        if (!clearShot || underTheShots)
            direction = aim.x > 0 ? 1 : -1;
        else if (std::abs(aim.x) < kBackOffRange)
            direction = aim.x > 0 ? -1 : 1;
        else if (std::abs(aim.x) < kEngageRange)
            direction = 0;
        else
            direction = aim.x > 0 ? 1 : -1;  // close in, ahead or behind
        grenadeTimer_ -= dt;
        if (group >= kGroupForGrenade && distance < kGrenadeRange && grenadeTimer_ <= 0) {
            input.Tap(engine::Button::Grenade);
            grenadeTimer_ = kGrenadePauseSeconds;
        }
        // The skill button works only while its skill is ready; a press needs a release.
        skillTimer_ -= dt;
        const UIController* hud = UIController::TryInstance();
        if (hud && hud->IsSkillUsable() && skillTimer_ <= 0 &&
            (group >= kGroupForSkill || hero.HpPercent() < kSkillHurtPercent)) {
            input.Tap(engine::Button::Skill);
            skillTimer_ = kJumpPauseSeconds;
        }
    } else {
        input.Attack({});
        float pickupX = 0;
        if (PickupTarget(at, view, pickupX) && std::abs(pickupX - at.x) > 0.2f)
            direction = pickupX > at.x ? 1 : -1;
    }
    input.Move(direction, 0);
    // A press is a new press only after a release: tapping every frame would hold the button.
    jumpTimer_ -= dt;
    if (jumpTimer_ <= 0 &&
        (stomp || IncomingShot(body) || (direction != 0 && ShouldJump(hero, direction, dt)))) {
        input.Tap(engine::Button::Jump);
        jumpTimer_ = kJumpPauseSeconds;
    }
}

float AutoplayBot::ArenaDirection(float x) {
    if (!homeX_) homeX_ = x;  // the hero starts in the arena's middle
    float target = *homeX_;
    float best = std::numeric_limits<float>::max();
    // Enemies walk, drop and fly in from every side: a player heads for the one they heard.
    for (BaseUnit* unit : GameController::Instance()->Units()) {
        if (!unit || unit->isDead || !unit->IsEnemy() || !unit->gameObject().ActiveInHierarchy())
            continue;
        const float ex = unit->transform().Position().x;
        if (std::abs(ex - x) < best) best = std::abs(ex - x), target = ex;
    }
    if (std::abs(target - x) < kEngageRange * 0.5f) return 0;
    return target > x ? 1 : -1;
}

bool AutoplayBot::IncomingShot(engine::Vec2 body) const {
    // What a player sees: shots in a band at body height, close on either side.
    engine::Collider2D* shots[16];
    // The box is centred on the body, 5 units wide and 1.6 high. The layer number is shifted into
    // a mask, and triggers are included in the query.
    const int n =
        engine::Physics2D::OverlapBoxAll(body, {2 * kDodgeRange, 2 * kDodgeHeight}, 0, shots,
                                         1 << layers::BULLET_ENEMY, engine::QueryTriggers::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::Transform& shot = shots[i]->transform();
        // Compares the side the shot is on with the way it faces: a shot at x = 2 and a hero at x
        // = 4 give dx = 2, so it threatens if it faces right.
        const float dx = body.x - shot.Position().x;
        if ((dx > 0) == (shot.Right().x > 0)) return true;  // flying towards the hero
    }
    return false;
}

BaseUnit* AutoplayBot::NearestThreat(engine::Vec2 from, const View& view, int& groupSize) const {
    BaseUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Positions are collected in the first pass because the group is counted around the nearest
    // threat, known only once the loop is done.
    std::vector<engine::Vec2> seen;
    for (BaseUnit* unit : GameController::Instance()->Units()) {
        if (!unit || unit->isDead || !unit->IsEnemy() || !unit->gameObject().ActiveInHierarchy())
            continue;
        const engine::Vec2 p = unit->BodyCenterPoint();
        if (!view.Contains(p)) continue;
        seen.push_back(p);
        const float d = (p - from).Length();
        if (d < best) best = d, nearest = unit;
    }
    groupSize = 0;
    if (nearest) {
        const engine::Vec2 c = nearest->BodyCenterPoint();
        // Each comparison adds 0 or 1. The nearest threat counts itself, so a lone one makes a
        // group of 1.
        for (engine::Vec2 p : seen) groupSize += (p - c).Length() <= kGroupRadius;
    }
    return nearest;
}

bool AutoplayBot::PickupTarget(engine::Vec2 from, const View& view, float& x) const {
    // Pick-ups in view, within reach of the hero's height.
    engine::Collider2D* items[32];
    const int n = engine::Physics2D::OverlapBoxAll(
        {(view.left + view.right) / 2, from.y}, {view.right - view.left, 4}, 0, items,
        1 << layers::ITEM, engine::QueryTriggers::Collide);
    // Starting at the range limit makes one comparison do two jobs: a drop 4 units away or more is
    // never taken, and a nearer one replaces the last. x is written only with a find.
    float best = kPickupRange;
    bool found = false;
    for (int i = 0; i < n; ++i) {
        // The collider may sit on a child of the drop, so its parents are searched too, and the
        // drop's own position is what gets tested below.
        const auto* drop = items[i]->gameObject().GetComponentInParent<BaseItemDrop>();
        if (!drop) continue;
        const engine::Vec2 p = drop->transform().Position();
        if (!view.Contains(p) || std::abs(p.y - from.y) > 2) continue;
        const float d = std::abs(p.x - from.x);
        if (d < best) best = d, x = p.x, found = true;
    }
    return found;
}

bool AutoplayBot::ShouldJump(const BaseUnit& hero, float direction, float dt) {
    const engine::Vec2 at = hero.transform().Position();
    // Pushing without getting anywhere (a crate, a step, a wall that can be climbed).
    if (std::abs(at.x - lastX_) < 0.01f)
        stuckTimer_ += dt;
    else
        stuckTimer_ = 0;
    lastX_ = at.x;
    // Tested before the ground, so it also applies in mid-air. The clock restarts, so another such
    // jump needs a further 0.6 s without progress.
    if (stuckTimer_ >= kStuckSeconds) {
        stuckTimer_ = 0;
        return true;
    }
    const engine::Vec2 ahead{at.x + direction * kLookAhead, at.y + 0.3f};
    // The ray starts 0.3 above the hero's position and ends 0.3 below it. Without ground there the
    // hero is in the air, and gaps and obstacles are not judged.
    const bool standing = static_cast<bool>(
        engine::Physics2D::Raycast({at.x, at.y + 0.3f}, {0, -1}, 0.6f, layers::kStandable));
    if (!standing) return false;
    // A gap: nothing to stand on within 3 units below the point ahead.
    if (!engine::Physics2D::Raycast(ahead, {0, -1}, 3, layers::kStandable)) return true;
    // An obstacle at knee height just ahead.
    return static_cast<bool>(engine::Physics2D::Raycast({at.x, at.y + 0.4f}, {direction, 0},
                                                        kLookAhead, layers::kSolid));
}

}  // namespace app
