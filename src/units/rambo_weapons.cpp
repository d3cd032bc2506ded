// The hero's weapon side: equipment, switching, shooting, grenades and melee. Interim: the
// weapon classes are not in the tree yet; these bodies keep the hero usable without weapons.
#include "units/rambo.h"

#include "data/game_data.h"
#include "framework/event_dispatcher.h"

void Rambo::InitWeapons() {
    SwitchWeapon(WeaponType::NormalGun, true);
}

BaseGun* Rambo::GunInHand() const {
    return nullptr;
}

void Rambo::AttachToBone(engine::GameObject&, const std::string&) {}

WeaponType Rambo::SelectedGunType() const {
    if (isUsingNormalGun) return WeaponType::NormalGun;
    return dropGun() ? WeaponType::DropGun : WeaponType::SpecialGun;
}

bool Rambo::SelectedGunInHand() const {
    return false;
}

engine::GameObject* Rambo::WeaponObject(WeaponType) const {
    return nullptr;
}

void Rambo::SwitchWeapon(WeaponType type) {
    SwitchWeapon(type, false);
}

void Rambo::SwitchWeapon(WeaponType type, bool force) {
    if (type == currentWeaponType && !force) return;
    flagMeleeAttack = flagThrowGrenade = false;
    currentWeaponType = type;
    ReloadStats();
}

void Rambo::ApplyWeaponOptions() {}
void Rambo::FireGunInHand() {}
void Rambo::ReleaseCrossBurst() {}
void Rambo::OnMeleeSwingStart() {}
void Rambo::OnMeleeSwingEnd() {}
void Rambo::ShowMeleeKillText(engine::Vec2) {}
void Rambo::SaveSpecialGunAmmo() {}
void Rambo::ShowGunLabel() {}
void Rambo::OnSpecialGunOutOfAmmo() {}
void Rambo::GetGunDrop(int) {}
void Rambo::UnequipDropGun() {}
void Rambo::ReleaseGrenade() {}

AttackData Rambo::GetGunAttackData() {
    return GetCurentAttackData();
}

AttackData Rambo::GetMeleeWeaponAttackData() {
    return AttackData(this, stats.damage, 0, false, WeaponType::MeleeWeapon, -1);
}

AttackData Rambo::GetGrenadeAttackData(const BaseGrenade&) {
    return AttackData(this, 0, 0, false, WeaponType::Grenade, -1);
}

AttackData Rambo::GetCurentAttackData() {
    return GetGunAttackData();
}
