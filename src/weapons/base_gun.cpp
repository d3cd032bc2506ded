/*
 * Turns an attack into bullets: Attack calls ReleaseBullet, which pays a round through
 * ConsumeAmmo, builds one hit with ShotHit and hands it to Release for each bullet of the pattern.
 * PullTrigger puts a rate limit in front of Attack. ApplyGunInfo has to come before Init, because
 * Init uses the id to find the stats asset, the ammunition and the gun's record. Single shots and
 * cross bursts draw on the same ammo.
 */
#include "weapons/base_gun.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/json_resource.h"
#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/base_unit.h"
#include "units/hero_services.h"
#include "units/unit_services.h"
#include "weapons/base_bullet.h"
#include "weapons/base_muzzle.h"

// The pool stays as it was when the row names none. fanAngles is a view, so the array behind it
// must outlive the gun.
void BaseGun::ApplyGunInfo(const GunInfo& info) {
    id = info.id;
    equipmentName = info.className;
    gunType = info.gunType;
    bulletTemplate = info.bulletTemplate;
    if (info.bulletPool) bulletPool = *info.bulletPool;
    jitter = info.jitter;
    fanAngles = info.fanAngles;
    hasCrossBurst = info.crossBurst;
    shakeAmount = info.shakeAmount;
    shakeSeconds = info.shakeSeconds;
}

void BaseGun::Init(int newLevel) {
    BaseEquipment::Init(newLevel);
    // Ammunition is read once, so a later Init for another level changes the numbers without
    // refilling spent rounds. A negative record counts as 0.
    if (!isInitialized) {
        isInitialized = true;
        if (GameData::playerGuns) ammo = std::max(0, GameData::playerGuns->GetGunAmmo(id));
    }
    // Without an asset the gun keeps the numbers it had.
    if (const SO_GunStats* stats = baseStats.get()) {
        damage = stats->Damage();
        attackTimePerSecond = stats->AttackTimePerSecond();
        criticalRate = stats->CriticalRate();
        criticalDamageBonus = stats->CriticalDamageBonus();
        hasCartouche = stats->HasCartouche();
        bulletSpeed = stats->BulletSpeed();
        bulletPerShoot = stats->BulletPerShoot();
    }
    const auto record =
        GameData::staticGunData ? GameData::staticGunData->GetData(id) : std::nullopt;
    // Only a gun whose record marks it special can run out; no record means infinite rounds.
    isInfinityAmmo = !record || !record->isSpecialGun;
}

void BaseGun::Init(BaseUnit& shooter, int newLevel) {
    shooter_ = engine::Ref<BaseUnit>(shooter);
    Init(newLevel);
}

void BaseGun::LoadStatsAsset() {
    baseStats = LoadDataAsset<SO_GunStats>(GunStatsPath(id, level));
}

void BaseGun::Attack(const AttackData& attackData) {
    if (engine::ParticleSystem* casings = bulletTrash.Get()) casings->Play();
    ReleaseBullet(attackData);
    PlaySoundAttack();
}

void BaseGun::PlaySoundAttack() {
    engine::AudioSource* emitter = audioSource.Get();
    auto* sounds = framework::SoundManager::Instance();
    if (!emitter || !sounds) return BaseWeapon::PlaySoundAttack();
    if (const std::string* clip = PickAttackSound())
        if (engine::AudioClipPtr sound = sounds->GetAudioClip(*clip)) emitter->PlayOneShot(sound);
}

bool BaseGun::PullTrigger(const AttackData& attackData, float attacksPerSecond) {
    // A rate of 0 means no shot at all, and it must not reach the division below.
    if (attacksPerSecond <= 0) return false;
    const float now = engine::Time::time();
    const float period = 1 / attacksPerSecond;
    // A small tolerance keeps a cadence that divides the frame time from slipping a frame.
    if (hasShot_ && now < nextShotTime_ - 1e-4f) return false;
    // A shot less than one period late keeps the schedule, so frame delays do not add up; a later
    // one starts a new schedule. At 10 shots per second with a shot due at 1.00, firing at 1.03
    // sets the next to 1.10, while firing at 1.25 sets it to 1.35.
    nextShotTime_ =
        hasShot_ && now - nextShotTime_ < period ? nextShotTime_ + period : now + period;
    hasShot_ = true;
    Attack(attackData);
    return true;
}

void BaseGun::Awake() {
    if (auto* sounds = framework::SoundManager::Instance())
        soundCartouche = sounds->GetAudioClip(framework::StaticValue::SOUND_SFX_CARTOUCHE);
    // The casings drop when the trigger is released.
    framework::RegisterListener<framework::EventID::ClickButtonShoot>(
        *this, [this](const bool& pressed) {
            if (!pressed && gameObject().ActiveInHierarchy()) PlaySoundCartouche();
        });
}

void BaseGun::PlaySoundCartouche() {
    const HeroHud* hud = HeroHud::Get();
    if (!hasCartouche || !hud || !hud->IsAutoFireOffShown()) return;
    if (auto* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(soundCartouche, kCasingGainDb);
}

void BaseGun::ActiveMuzzle() {
    if (muzzleTemplate.empty()) return;
    // The flash is built once and reused by later shots. It sits beside the muzzle point under the
    // same parent, which is why the point's local values can be copied as they are.
    if (!muzzle) {
        const engine::Transform& point = muzzlePoint ? muzzlePoint->transform() : transform();
        engine::GameObject* flash = engine::Engine::Current().Instantiate(
            muzzleTemplate, point.Position(), point.Rotation(), point.Parent());
        if (!flash) return;
        // The muzzle point's own placement, so the flash mirrors with the gun.
        flash->transform().SetLocalPosition(point.LocalPosition());
        flash->transform().SetLocalRotation(point.LocalRotation());
        flash->transform().SetLocalScale(point.LocalScale());
        muzzle = engine::Ref<BaseMuzzle>(flash->GetComponent<BaseMuzzle>());
    }
    if (BaseMuzzle* flash = muzzle.Get()) flash->Active();
}

// All or nothing: with 2 rounds and an amount of 3 it returns false, keeps the 2 and posts
// nothing. With 3 rounds it spends them and returns true; OutOfAmmo follows on the next pull.
bool BaseGun::ConsumeAmmo(int amount) {
    if (isInfinityAmmo) return true;
    if (ammo > 0 && ammo >= amount) {
        ammo -= amount;
        ShowAmmo();
        return true;
    }
    if (ammo <= 0) {
        ammo = 0;
        framework::PostEvent<framework::EventID::OutOfAmmo>();
    }
    return false;
}

void BaseGun::ShowAmmo() const {
    HeroHud::With([this](HeroHud& hud) { hud.UpdateGunTypeText(false, ammo); });
}

BaseBullet* BaseGun::TakeBullet() const {
    if (bulletTemplate.empty()) return nullptr;
    return SpawnBullet(bulletPool, bulletTemplate);
}

BaseBullet* BaseGun::Release(const AttackData& hit, const engine::Transform& point, float degrees,
                             bool jittered, engine::Transform* parent) {
    BaseBullet* bullet = TakeBullet();
    if (!bullet) return nullptr;
    bullet->Active(hit, point, bulletSpeed, parent);
    engine::Vec2 at = point.Position();
    if (jittered) at += point.Up() * engine::Random::Range(-kJitter, kJitter);
    // Placed after Active, so the jittered position and the turned direction are the last ones
    // set.
    bullet->PlaceAt(at, point.LocalToWorld().ApplyVector(engine::Vec2::FromAngle(degrees)));
    return bullet;
}

void BaseGun::ReleaseBullet(const AttackData& attackData) {
    if (!ConsumeAmmo(1)) return;
    const AttackData hit = ShotHit(attackData);
    const engine::Transform& point = firePoint ? firePoint->transform() : transform();
    if (fanAngles.empty()) {
        Release(hit, point, 0, jitter, nullptr);
    } else {
        // One round pays for the whole fan: three angles release three bullets, each with its own
        // jitter.
        for (float angle : fanAngles) Release(hit, point, angle, jitter, nullptr);
    }
    ActiveMuzzle();
    if (shakeAmount > 0)
        if (GameCameraView* camera = GameCameraView::Get())
            camera->AddShake(shakeAmount, shakeSeconds);
}

void BaseGun::ReleaseCrossBullets(const AttackData& attackData,
                                  const engine::Transform& crossAimPoint, bool /*isFacingRight*/) {
    if (!ConsumeAmmo(numberCrossBullet) || !hasCrossBurst) return;
    const AttackData hit = ShotHit(attackData);
    // With 3 bullets the step is 90 / 4 = 22.5, giving 0, 22.5 and 45 degrees. A burst costs a
    // round per bullet, unlike a fan.
    const float step = 90.0f / static_cast<float>(numberCrossBullet + 1);
    engine::Transform* group = &framework::PoolingController::Instance()->GroupFor(bulletPool);
    for (int i = 0; i < numberCrossBullet; ++i)
        Release(hit, crossAimPoint, static_cast<float>(i) * step, false, group);
    ActiveMuzzle();
}
