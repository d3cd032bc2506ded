#pragma once

#include <memory>
#include <span>
#include <string>

#include "data/stats/so_gun_stats.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "framework/pooling_controller.h"
#include "weapons/base_weapon.h"
#include "weapons/gun_table.h"

class BaseBullet;
class BaseMuzzle;

// A gun: spends ammunition, releases bullets of its class from the fire point in its shot
// pattern, flashes its muzzle and plays its sounds. The hero decides when to shoot (its fire
// rate); PullTrigger is the gated form for shooters that leave the rate to the gun.
//
// Ammunition: a gun holding N rounds fires N shots; the pull after the last finds 0 rounds,
// releases nothing and posts OutOfAmmo. Rounds never go below 0: a cross burst with fewer
// rounds than it needs releases nothing and spends nothing.
class BaseGun : public BaseWeapon {
  public:
    static constexpr float kJitter = 0.15f;  // half range of the along-up-axis jitter
    static constexpr float kCasingGainDb = -15;
    static constexpr int kDefaultCrossBullets = 3;

    // Template-set parts.
    engine::Ref<engine::AudioSource> audioSource;  // the gun's own emitter
    GunType gunType = GunType::Rifle;
    std::string bulletTemplate;  // built when the pool has no bullet
    framework::PoolKind bulletPool = framework::PoolKind::BulletUzi;
    std::string muzzleTemplate;                       // optional
    engine::Ref<engine::GameObject> firePoint;        // bullets leave along its right axis
    engine::Ref<engine::GameObject> muzzlePoint;      // where the flash shows
    engine::Ref<engine::ParticleSystem> bulletTrash;  // ejected casings, optional

    // The pattern of one shot (from the gun table for the ordinary guns).
    bool jitter = false;
    std::span<const float> fanAngles;  // empty: one bullet straight ahead
    bool hasCrossBurst = false;
    float shakeAmount = 0, shakeSeconds = 0;

    std::shared_ptr<const SO_GunStats> baseStats;
    float bulletSpeed = 0;
    int bulletPerShoot = 1;
    bool isInfinityAmmo = true;
    bool hasCartouche = true;
    int numberCrossBullet = kDefaultCrossBullets;
    engine::Ref<BaseMuzzle> muzzle;  // created on first use
    engine::AudioClipPtr soundCartouche;
    bool isInitialized = false;  // ammunition read from the player records
    int ammo = 0;

    // Copies the pattern and asset path of a gun table row (templates call it).
    void ApplyGunInfo(const GunInfo& info);

    // Stores the level; the first time loads the asset and reads the ammunition held from the
    // player records; then copies the asset's numbers.
    void Init(int level) override;
    // As Init(level), remembering who shoots (the hit records' attacker by default).
    void Init(BaseUnit& shooter, int level);
    BaseUnit* Shooter() const { return shooter_.Get(); }

    void LoadStatsAsset() override;
    // Casings, one shot, the attack sound.
    void Attack(const AttackData& attackData) override;
    // A random attack sound once on the gun's own emitter (the sound player without one).
    void PlaySoundAttack() override;

    // Shoots when the rate allows: at most `attacksPerSecond` shots per second of game time.
    // True when it attacked (whether or not rounds were left).
    bool PullTrigger(const AttackData& attackData, float attacksPerSecond);

    void Awake() override;
    virtual void PlaySoundCartouche();
    virtual void ActiveMuzzle();
    // Spends `amount` rounds; true when the shot may release its bullets. Infinite guns always
    // may. With fewer rounds than asked nothing is spent; at 0 rounds OutOfAmmo is posted.
    virtual bool ConsumeAmmo(int amount);
    virtual void ReleaseBullet(const AttackData& attackData);
    virtual void ReleaseCrossBullets(const AttackData& attackData,
                                     const engine::Transform& crossAimPoint, bool isFacingRight);

    // A bullet of the gun's class, from its pool or built from bulletTemplate; null when the
    // template builds no bullet.
    BaseBullet* TakeBullet() const;

  protected:
    // The hit one shot's bullets carry (the Tesla mini adds its stun here).
    virtual AttackData ShotHit(const AttackData& attackData) { return attackData; }
    // Writes the ammunition into the HUD's gun label.
    void ShowAmmo() const;
    // Releases one bullet at the point, turned by `degrees` in the point's own frame (so a
    // mirrored gun mirrors its pattern), optionally jittered along the point's up axis.
    BaseBullet* Release(const AttackData& hit, const engine::Transform& point, float degrees,
                        bool jittered, engine::Transform* parent);

  private:
    engine::Ref<BaseUnit> shooter_;
    float nextShotTime_ = 0;
    bool hasShot_ = false;
};
