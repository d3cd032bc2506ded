#pragma once

#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/base_bullet.h"

// A fireball: flies as a bullet, grows from scale 1 to 2 in its first half second, and burns
// every unit inside it each timeApplyDamage seconds with its own copy of the shot's hit (the
// damage never compounds). Contacts do not stop it; it ends `distance` from where it started,
// or beyond the screen.
class FireBall : public BaseBullet {
  public:
    static constexpr float kMaxScale = 2, kGrowthPerSecond = 2;

    using BaseBullet::Active;

    engine::Ref<engine::GameObject> visual;      // the drawn ball, scaled with it (template)
    engine::Ref<engine::CircleCollider2D> area;  // its trigger, grown with it (template)
    float baseRadius = 0.3f;                     // the trigger at scale 1
    float scale = 1;
    float distance = 0;
    engine::Vec2 startPoint;
    float timeApplyDamage = 0;
    float timerDamage = 0;
    std::vector<engine::Ref<BaseUnit>> victims;

    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                float timeApplyDamage, float distance, engine::Transform* parent = nullptr);
    void Move() override;
    void TrackingDeactive() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletFireBall;
    }
};

// The charged energy ball: passes through everything but units; the first unit it touches takes
// its hit and ends it, with an impact as big as its charge.
class BulletKamePower : public BaseBullet {
  public:
    static constexpr float kLargeCharge = 0.95f, kMediumCharge = 0.7f;
    // A full ball shakes the view by 0.2, easing off at 1 per second.
    static constexpr float kLargeShake = 0.2f, kLargeShakeSeconds = 0.2f;

    using BaseBullet::Active;

    engine::Ref<engine::GameObject> visual;      // the drawn ball (template)
    engine::Ref<engine::CircleCollider2D> area;  // its trigger (template)
    float baseRadius = 0.35f;                    // the trigger of a full charge
    float percentCharge = 1;

    // The ball scaled to the charge p.
    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                float percentCharge, engine::Transform* parent = nullptr);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SpawnHitEffect() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletKamePower;
    }
};

// The chaser rocket: first moves for kPrepareSeconds from the release point to its ready point,
// then homes on the nearest living enemy within kSeekRange (straight on without one). A direct
// hit on a body part deals the full hit; touching an enemy elsewhere blasts every unit within
// the hit's radius once, each with the original damage scaled by its own distance.
class BulletRocketChaser : public BaseBullet {
  public:
    static constexpr float kPrepareSeconds = 0.2f;
    static constexpr float kSeekRange = 15;
    static constexpr int kMaxBlastColliders = 10;

    using BaseBullet::Active;

    float turnSpeed = 50;
    engine::LayerMask layerVictim;
    engine::Vec2 readyPosition;
    bool isReady = false, isPreparing = false, isFacingRight = true;

    void Active(const AttackData& hit, const engine::Transform& releasePoint,
                engine::Vec2 readyPosition, float moveSpeed, engine::Transform* parent = nullptr);
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SpawnHitEffect() override;
    void Deactive() override;
    // The nearest living enemy's body centre within kSeekRange of a point, if any.
    static std::optional<engine::Vec2> NearestEnemy(engine::Vec2 from);

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletRocketChaser;
    }
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeMedium;
    }

  private:
    void Blast();
    engine::Vec2 releasePosition_;
    float prepared_ = 0;
};

// The split gun's bullet: on its first unit it deals its hit and bursts into kFragments
// fragments fanned from splitPoint, each carrying the split damage; fragments pass the unit that
// split them and end at the next unit they hit. Anything that is not a unit ends either kind.
class BulletSplitGun : public BaseBullet {
  public:
    static constexpr int kFragments = 5;
    static constexpr float kFanStep = 45;
    static constexpr float kSplittingScale = 0.75f;
    static constexpr const char* kBurstSound = "sfx_hit_split";

    using BaseBullet::Active;

    engine::Ref<engine::GameObject> splitPoint;
    engine::Ref<engine::SpriteRenderer> sprRenderer;
    engine::SpritePtr sprBullet, sprBulletSub;
    std::string selfTemplate;  // fragments are built from it when the pool is empty
    engine::Ref<BaseUnit> firstHitUnit;
    float splitDamage = 0;
    bool isSplit = true;

    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                bool isSplit, float splitDamage, BaseUnit* firstHitUnit,
                engine::Transform* parent = nullptr);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletSplit;
    }
    EffectObjectName HitEffect() const override { return EffectObjectName::BulletImpactSplitGun; }

  private:
    void Split(BaseUnit& hitUnit);
    void ShowAs(bool splitting);
};
