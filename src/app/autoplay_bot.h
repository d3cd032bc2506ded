#pragma once

#include <memory>
#include <optional>

#include "app/bot_controls.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class BaseUnit;

namespace app {

// The built-in player of --autoplay. Every few frames it looks at what a player sees on the screen
// (the hero, the enemies and pick-ups in view, the ground ahead, the open panels) and answers
// through the controls a player uses (BotControls: the virtual controls, or real key events through
// the bindings), keyboard-style navigation for the panels. It never reads hit points and never
// calls game code to hurt anything, so it wins only where a person could.
class AutoplayBot : public engine::Component {
  public:
    explicit AutoplayBot(BotControls::Route route = BotControls::Route::Virtual)
        : controls_(BotControls::Make(route)) {}

    static constexpr float kEngageRange = 5.5f;   // stop and fight a threat this close
    static constexpr float kBackOffRange = 1.2f;  // step back from one closer than this
    static constexpr float kPickupRange = 4;      // detour for pick-ups this close
    static constexpr float kGroupRadius = 2.5f;   // threats this close together are a group
    static constexpr int kGroupForGrenade = 3;    // a group this large earns a grenade
    static constexpr float kGrenadeRange = 7;
    static constexpr float kGrenadePauseSeconds = 3;
    static constexpr int kGroupForSkill = 2;          // the bound active skill: for a pair,
    static constexpr float kSkillHurtPercent = 0.5f;  // or when hurt this badly
    static constexpr float kLookAhead = 0.9f;         // where the ground ahead is probed
    static constexpr float kStuckSeconds = 0.6f;      // pushing without moving that long: jump
    static constexpr float kPanelAnswerSeconds = 0.5f;
    static constexpr float kJumpPauseSeconds = 0.25f;
    static constexpr float kDodgeRange = 2.5f;      // jump over shots coming this close
    static constexpr float kDodgeHeight = 0.8f;     // at body height
    static constexpr float kLowTargetDrop = 0.3f;   // this far below the body: under level shots
    static constexpr float kBoatStompRange = 1.6f;  // riding, jump on threats this close
    // A player acts on what they saw a moment ago, not afresh every frame: the bot looks and
    // decides this often and holds its controls in between.
    static constexpr float kReactionSeconds = 0.05f;

    void Update() override;

  private:
    struct View {
        float left, right, bottom, top;
        bool Contains(engine::Vec2 p) const {
            return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
        }
    };

    // Panels are answered after a moment, the way a person reads them first: true while one
    // is open. elapsed: real time since the last look.
    bool AnswerPanels(float elapsed);
    // dt: game time since the last look.
    void Play(BaseUnit& hero, float dt);
    BaseUnit* NearestThreat(engine::Vec2 from, const View& view, int& groupSize) const;
    bool PickupTarget(engine::Vec2 from, const View& view, float& x) const;
    // dt: the time since the last look.
    bool ShouldJump(const BaseUnit& hero, float direction, float dt);
    // Survival, nothing in view: towards the nearest enemy anywhere, else back to the middle.
    float ArenaDirection(float x);
    // An enemy shot flying at the hero's body, close enough to jump over.
    bool IncomingShot(engine::Vec2 body) const;
    void ReleaseControls();

    std::unique_ptr<BotControls> controls_;
    float stuckTimer_ = 0, lastX_ = 0;
    float grenadeTimer_ = 0;
    float skillTimer_ = 0;
    float jumpTimer_ = 0;
    float panelTimer_ = 0;
    float sinceLook_ = kReactionSeconds;  // real time; the first frame is looked at
    float playSinceLook_ = 0;             // game time
    std::optional<float> homeX_;          // where the hero started (survival)
};

}  // namespace app
