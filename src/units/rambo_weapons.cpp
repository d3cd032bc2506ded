// The hero's weapon side: equipping, switching, shooting, the cross burst, the picked-up gun,
// grenades and the melee swing.
#include <algorithm>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "data/profile/profile_manager.h"
#include "engine/animation/bone_follower.h"
#include "engine/core/scene.h"
#include "engine/util/random.h"
#include "framework/pooling_controller.h"
#include "framework/static_value.h"
#include "units/hero_services.h"
#include "units/rambo.h"
#include "weapons/base_grenade.h"
#include "weapons/base_gun.h"
#include "weapons/base_melee_weapon.h"
#include "weapons/weapon_templates.h"

namespace sv = framework::StaticValue;

namespace {

constexpr float kDamageBoosterGrenadeFactor = 1.15f;

void SetSwitchGunButton(bool enabled) {
    HeroHud::With([enabled](HeroHud& hud) { hud.EnableSwitchGun(enabled); });
}

// The selected equipment; the new player's defaults when there is no profile.
struct Loadout {
    // A negative special gun id means that none is equipped; InitWeapons then creates no gun for
    // it.
    int gunNormalId = GunId::Uzi, gunSpecialId = -1, grenadeId = sv::GRENADE_ID_F1,
        meleeWeaponId = sv::MELEE_WEAPON_ID_KNIFE;
};

Loadout SelectedLoadout() {
    Loadout l;
    if (const UserProfile* p = ProfileManager::UserProfile()) {
        l.gunNormalId = p->gunNormalId.data();
        l.gunSpecialId = p->gunSpecialId.data();
        l.grenadeId = p->grenadeId.data();
        l.meleeWeaponId = p->meleeWeaponId.data();
    }
    return l;
}

int GunLevel(int id) {
    return GameData::playerGuns ? GameData::playerGuns->GetGunLevel(id) : 1;
}

// A hit of the hero's gun or melee weapon: the critical roll (r in [0, 1], critical when
// r <= rate / 100) raises the damage by the weapon's bonus percent.
AttackData WeaponHit(BaseUnit* attacker, const UnitStats& stats, float criticalBonusPercent,
                     WeaponType weapon, int weaponId) {
    // The roll runs from 0 to 1 while the rate is a percent, so a rate of 25 is critical up to
    // 0.25. A damage of 40 with a bonus of 50 then becomes 60.
    const bool critical = engine::Random::Range(0.0f, 1.0f) <= stats.CriticalRate() / 100;
    const float damage =
        critical ? stats.Damage() * (1 + criticalBonusPercent / 100) : stats.Damage();
    return AttackData(attacker, damage, 0, critical, weapon, weaponId);
}

BaseGun* GunOf(const engine::GameObject* object) {
    return object ? object->GetComponent<BaseGun>() : nullptr;
}

}  // namespace

// Builds all the equipment hidden and leaves it to the forced switch near the end to show the
// normal gun. The references must be stored before that switch, since it finds the weapon through
// them.
void Rambo::InitWeapons() {
    const Loadout loadout = SelectedLoadout();
    gunSpecialId_ = loadout.gunSpecialId;
    grenadeId_ = loadout.grenadeId;
    engine::Transform* group = WeaponGroup();

    BaseGun* normal = EquipGun(loadout.gunNormalId, GunLevel(loadout.gunNormalId));
    // A normal gun without a template (removed content, a bad profile value) falls back to the
    // first gun, so the hero is never unarmed.
    if (!normal && loadout.gunNormalId != GunId::Uzi)
        normal = EquipGun(GunId::Uzi, GunLevel(GunId::Uzi));
    normalGun_ = engine::Ref<BaseGun>(normal);

    BaseGun* special = loadout.gunSpecialId < 0
                           ? nullptr
                           : EquipGun(loadout.gunSpecialId, GunLevel(loadout.gunSpecialId));
    // With no special gun there is nothing to switch to. GetGunDrop enables the button again when
    // a gun is picked up.
    if (!special) SetSwitchGunButton(false);
    specialGun_ = engine::Ref<BaseGun>(special);

    const int meleeLevel =
        GameData::playerMeleeWeapons
            ? GameData::playerMeleeWeapons->GetMeleeWeaponLevel(loadout.meleeWeaponId)
            : 1;
    if (BaseMeleeWeapon* melee = CreateMeleeWeapon(loadout.meleeWeaponId, meleeLevel, group)) {
        AttachToBone(melee->gameObject(), equipMeleeWeaponBoneName);
        if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
            melee->InitEffect(*skeleton, effectWindBoneName);
        melee->ActiveEffect(false);
        melee->gameObject().SetActive(false);
        // The swing rate comes from the weapon itself; without a melee weapon the earlier value
        // stays.
        meleeAttackRate = melee->SwingInterval();
        meleeWeapon_ = engine::Ref<BaseMeleeWeapon>(melee);
    }

    // One grenade of the kind stays hidden as the pattern the throws are taken from.
    grenadeTemplate_ = engine::Ref<BaseGrenade>(CreateGrenade(grenadeId_, grenadeLevel, group));
    numberOfGrenade =
        GameData::playerGrenades ? GameData::playerGrenades->GetQuantityHave(grenadeId_) : 0;
    HeroHud::With([this](HeroHud& hud) { hud.UpdateGrenadeText(numberOfGrenade); });
    // ReleaseGrenade gives up without a pattern, so a missing template hides the button just as an
    // empty stock does.
    if (numberOfGrenade == 0 || !grenadeTemplate_)
        HeroHud::With([](HeroHud& hud) { hud.ActiveButtonGrenade(false); });

    // Forced, so the gun is shown and the stats are rebuilt even if currentWeaponType already says
    // NormalGun.
    SwitchWeapon(WeaponType::NormalGun, true);
    if (GameData::isAutoFire) HeroHud::With([](HeroHud& hud) { hud.ToggleAutoFire(); });
}

engine::Transform* Rambo::WeaponGroup() {
    return groupWeapon ? &groupWeapon->transform() : &transform();
}

// Returns the gun attached but inactive, or null when none could be created. The caller has to
// store the reference and switch to the gun to show it.
BaseGun* Rambo::EquipGun(int id, int level) {
    BaseGun* gun = CreateGun(id, level, *this, WeaponGroup());
    if (!gun) return nullptr;
    AttachToBone(gun->gameObject(), equipGunBoneName);
    gun->gameObject().SetActive(false);
    return gun;
}

void Rambo::AttachToBone(engine::GameObject& weapon, const std::string& bone) {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // A follower that is already on the weapon is pointed at the new skeleton and bone, so no
    // second one is added.
    auto* follower = weapon.GetComponent<engine::BoneFollower>();
    if (!follower) {
        weapon.AddComponent<engine::BoneFollower>(engine::Ref<engine::SkeletonAnimation>(skeleton),
                                                  bone);
    } else {
        follower->SetSkeleton(engine::Ref<engine::SkeletonAnimation>(skeleton));
        follower->SetBone(bone);
    }
    if (auto* equipment = weapon.GetComponent<BaseEquipment>();
        equipment && !equipment->equipmentName.empty())
        weapon.SetName(equipment->equipmentName);
}

WeaponType Rambo::SelectedGunType() const {
    if (isUsingNormalGun) return WeaponType::NormalGun;
    // A picked-up gun takes precedence over the special gun for as long as it is carried.
    return dropGun() ? WeaponType::DropGun : WeaponType::SpecialGun;
}

// Gives null for a missing weapon and for types without a held object, such as Grenade.
engine::GameObject* Rambo::WeaponObject(WeaponType type) const {
    const BaseEquipment* weapon = nullptr;
    switch (type) {
        case WeaponType::NormalGun:
            weapon = normalGun();
            break;
        case WeaponType::SpecialGun:
            weapon = specialGun();
            break;
        case WeaponType::DropGun:
            weapon = dropGun();
            break;
        case WeaponType::MeleeWeapon:
            weapon = meleeWeapon();
            break;
        default:
            break;
    }
    return weapon ? &weapon->gameObject() : nullptr;
}

BaseGun* Rambo::GunInHand() const {
    // During a grenade throw the type is Grenade but the held object is unchanged, so a gun held
    // before the throw still counts as in hand.
    return currentWeaponType == WeaponType::MeleeWeapon ? nullptr : GunOf(currentWeapon());
}

bool Rambo::SelectedGunInHand() const {
    return GunInHand() != nullptr;
}

void Rambo::SwitchWeapon(WeaponType type) {
    SwitchWeapon(type, false);
}

void Rambo::SwitchWeapon(WeaponType type, bool force) {
    if (type == currentWeaponType && !force) return;
    // The old weapon is hidden before the reference changes, as it could not be reached through
    // currentWeapon() afterwards.
    if (engine::GameObject* held = currentWeapon()) held->SetActive(false);
    switch (type) {
        case WeaponType::NormalGun:
            isUsingNormalGun = true;
            break;
        case WeaponType::SpecialGun:
        case WeaponType::DropGun:
            isUsingNormalGun = false;
            break;
        // Melee and grenade leave isUsingNormalGun alone, so SelectedGunType still knows which gun
        // to return to.
        default:
            break;
    }
    // A grenade does not replace the held weapon: the object hidden above is shown again below.
    if (type != WeaponType::Grenade)
        currentWeapon_ = engine::Ref<engine::GameObject>(WeaponObject(type));
    // Clears both action flags, so a swing or throw begun with the previous weapon does not carry
    // over.
    flagMeleeAttack = flagThrowGrenade = false;
    if (engine::GameObject* held = currentWeapon()) held->SetActive(true);
    // Must be set before GunInHand is called, because that reads the type to rule out the melee
    // weapon.
    currentWeaponType = type;
    if (const BaseGun* gun = GunInHand()) {
        ShowGunLabel();
        const bool pistol = gun->gunType == GunType::Pistol;
        idle = pistol ? idlePistol : idleRifle;
        shoot = pistol ? shootPistol : shootRifle;
        aim = pistol ? aimPistol : aimRifle;
    }
    if (const BaseMeleeWeapon* melee = meleeWeapon(); melee && type == WeaponType::MeleeWeapon)
        meleeAttack = melee->type == MeleeWeaponType::Pan      ? pan
                      : melee->type == MeleeWeaponType::Guitar ? guitar
                                                               : knife;
    // Comes last, so the rebuild sees the new weapon and type.
    ReloadStats();
}

void Rambo::ShowGunLabel() {
    const BaseGun* gun = GunInHand();
    HeroHud::With(
        [&](HeroHud& hud) { hud.UpdateGunTypeText(isUsingNormalGun, gun ? gun->ammo : 0); });
}

void Rambo::ApplyWeaponOptions() {
    if (engine::GameObject* held = currentWeapon())
        if (auto* weapon = held->GetComponent<BaseWeapon>()) weapon->ApplyOptions(*this);
}

void Rambo::FireGunInHand() {
    BaseGun* gun = GunInHand();
    if (!gun) return;
    gun->Attack(GetGunAttackData());
    // The hand is checked again because a shot may lead to a weapon switch. In that case
    // SwitchWeapon has already dealt with the label, and this gun's ammo must not overwrite it.
    if (!isUsingNormalGun && GunInHand() == gun) ShowGunLabel();
}

void Rambo::ReleaseCrossBurst() {
    BaseGun* gun = GunInHand();
    const engine::GameObject* point = spawnCrossBulletPoint.Get();
    // The burst is only for rates up to the limit. Written as a negated comparison, the test also
    // turns away a rate that is not a number.
    if (!gun || !point || !(stats.AttackRate() <= kCrossBurstMaxRate)) return;
    gun->ReleaseCrossBullets(GetGunAttackData(), point->transform(), IsFacingRight());
}

void Rambo::OnSpecialGunOutOfAmmo() {
    // A picked-up gun is thrown away when empty, while the special gun stays equipped and is only
    // put aside.
    if (currentWeaponType == WeaponType::DropGun)
        UnequipDropGun();
    else if (currentWeaponType == WeaponType::SpecialGun)
        SwitchWeapon(WeaponType::NormalGun);
}

void Rambo::GetGunDrop(int gunId) {
    // An id without gun data is ignored before anything carried is touched.
    if (!GameData::staticGunData || !GameData::staticGunData->GetData(gunId)) return;
    if (BaseGun* carried = dropGun(); carried && carried->id == gunId) {
        // Picking up the gun already carried refills it to its full ammo instead of building a new
        // one.
        if (carried->baseStats) carried->ammo = carried->baseStats->Ammo();
        if (GunInHand() == carried) ShowGunLabel();
    } else {
        if (BaseGun* old = dropGun()) {
            if (currentWeapon() == &old->gameObject()) {
                // The held reference is let go before the gun is destroyed. The type becomes None
                // because it could still be DropGun, and the unforced switch below would then
                // return early and leave the new gun hidden.
                currentWeapon_.Reset();
                currentWeaponType = WeaponType::None;
            }
            dropGun_.Reset();
            scene().Destroy(old->gameObject());
        }
        // Picked-up guns are made at level 1, whatever level the player's own guns have.
        if (BaseGun* gun = EquipGun(gunId, 1)) {
            gun->ammo = gun->baseStats ? gun->baseStats->Ammo() : 0;
            dropGun_ = engine::Ref<BaseGun>(gun);
            SwitchWeapon(WeaponType::DropGun);
        }
    }
    SetSwitchGunButton(true);
}

void Rambo::UnequipDropGun() {
    BaseGun* gun = dropGun();
    if (!gun) return;
    if (currentWeapon() == &gun->gameObject()) currentWeapon_.Reset();
    gun->gameObject().SetActive(false);
    // Both references are cleared before the gun is destroyed and the switch runs, so neither the
    // held weapon nor WeaponObject can lead back to it.
    dropGun_.Reset();
    scene().Destroy(gun->gameObject());
    // The button stays on if a special gun remains to switch to.
    if (!specialGun()) SetSwitchGunButton(false);
    SwitchWeapon(WeaponType::NormalGun);
}

void Rambo::ReleaseGrenade() {
    const BaseGrenade* pattern = grenadeTemplate_.Get();
    BaseGrenade* grenade = pattern ? pattern->Create() : nullptr;
    if (!grenade) return;
    // Init comes before the hit is built, since the damage, the radius and the cooldown are read
    // from this grenade's stats.
    grenade->Init(grenadeLevel);
    const AttackData hit = GetGrenadeAttackData(*grenade);
    engine::Vec2 impulse = throwGrenadeDirection * throwForceValue;
    // The throw direction is set for a hero facing right. Facing left mirrors only the horizontal
    // part: (3, 4) becomes (-3, 4).
    if (!IsFacingRight()) impulse.x = -impulse.x;
    const engine::Vec2 start =
        throwGrenadePoint ? throwGrenadePoint->transform().Position() : BodyCenterPoint();
    grenade->Active(hit, start, impulse,
                    &framework::PoolingController::Instance()->GroupFor(grenade->pool));
    // A grenade without stats gives a cooldown of 0.
    AfterGrenadeReleased(grenade->baseStats ? grenade->baseStats->Cooldown() : 0);
}

void Rambo::OnMeleeSwingStart() {
    if (BaseMeleeWeapon* melee = meleeWeapon()) {
        melee->PlaySoundAttack();
        melee->ActiveEffect(true);
    }
}

void Rambo::OnMeleeSwingEnd() {
    if (BaseMeleeWeapon* melee = meleeWeapon()) melee->ActiveEffect(false);
}

void Rambo::ShowMeleeKillText(engine::Vec2 position) {
    if (BaseMeleeWeapon* melee = meleeWeapon()) melee->SpawnEffectText(position, nullptr);
}

void Rambo::SaveSpecialGunAmmo() {
    const BaseGun* special = specialGun();
    if (gunSpecialId_ < 0 || !special || !GameData::playerGuns) return;
    // Stores the ammo under the equipped gun's id and never below zero. A picked-up gun is not
    // saved, as only specialGun() is read.
    GameData::playerGuns->SetGunAmmo(gunSpecialId_, std::max(0, special->ammo));
}

AttackData Rambo::GetGunAttackData() {
    const BaseGun* gun = GunInHand();
    // With the melee weapon in hand, the hit is built from the gun that would be selected. If
    // there is none either, the bonus is 0 and the id -1.
    if (!gun) gun = GunOf(WeaponObject(SelectedGunType()));
    const float bonus = gun && gun->baseStats ? gun->baseStats->CriticalDamageBonus() : 0;
    return WeaponHit(this, stats, bonus,
                     isUsingNormalGun ? WeaponType::NormalGun : WeaponType::SpecialGun,
                     gun ? gun->id : -1);
}

AttackData Rambo::GetMeleeWeaponAttackData() {
    const BaseMeleeWeapon* melee = meleeWeapon();
    const float bonus = melee && melee->baseStats ? melee->baseStats->CriticalDamageBonus() : 0;
    return WeaponHit(this, stats, bonus, WeaponType::MeleeWeapon, melee ? melee->id : -1);
}

AttackData Rambo::GetGrenadeAttackData(const BaseGrenade& grenade) {
    const SO_GrenadeStats* asset = grenade.baseStats.get();
    float damage = asset ? asset->Damage() : 0;
    // Grenade damage comes from the grenade's asset, not from the hero's stats, so the damage buff
    // is applied here: 100 becomes 115. Grenade hits are never critical.
    if (isDamageBuffed) damage *= kDamageBoosterGrenadeFactor;
    return AttackData(this, damage, asset ? asset->Radius() : 0, false, WeaponType::Grenade, -1);
}

AttackData Rambo::GetCurentAttackData() {
    // Types other than MeleeWeapon, Grenade included, give a gun hit. Both calls are virtual, so a
    // hero's overrides add their skills.
    return currentWeaponType == WeaponType::MeleeWeapon ? GetMeleeWeaponAttackData()
                                                        : GetGunAttackData();
}
