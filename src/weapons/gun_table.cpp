/*
 * Keeps the constant table of guns and answers lookups by id. The stats path of a gun comes from
 * its row's pattern with the level filled in. Rows are filled by position, so a row that stops
 * early leaves its remaining fields at the GunInfo defaults: no jitter, no fan, no cross burst and
 * no shake. A new field therefore belongs at the end of GunInfo, or every row has to be adjusted.
 */
#include "weapons/gun_table.h"

#include <algorithm>
#include <array>

#include "data/gun_ids.h"
#include "weapons/weapon_templates.h"

namespace {

using framework::PoolKind;
namespace B = BulletTemplates;

// Five bullets per shot, 10 degrees apart and centred on the aim. The Spread row holds only a span
// onto this array, so the array must live as long as the table.
constexpr std::array<float, 5> kSpreadFan = {-20, -10, 0, 10, 20};
// Used by the Shotgun row alone; the other rows keep a shake of 0.
constexpr float kShotgunShake = 0.15f, kShotgunShakeSeconds = 0.2f;

// clang-format off
const std::array<GunInfo, 18> kGuns = {{
    {GunId::Uzi, "GunUzi", "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}", B::kUzi,
     PoolKind::BulletUzi, GunType::Pistol, true, {}, true},
    {GunId::M4, "GunM4", "Scriptable Object/Gun/M4CQB/gun_M4_lv{0}", B::kM4,
     PoolKind::BulletM4, GunType::Rifle, true, {}, true},
    {GunId::ScarH, "GunScarH", "Scriptable Object/Gun/ScarH/gun_scar_H_lv{0}", B::kScarH,
     PoolKind::BulletScarH, GunType::Rifle, false, {}, true},
    {GunId::AWP, "GunAWP", "Scriptable Object/Gun/AWP/gun_awp_lv{0}", B::kAwp,
     PoolKind::BulletAwp, GunType::Rifle, false, {}, false},
    {GunId::Shotgun, "Shotgun", "Scriptable Object/Gun/Shotgun/shotgun_lv{0}", B::kShotgun,
     PoolKind::BulletShotgun, GunType::Rifle, false, {}, false, kShotgunShake,
     kShotgunShakeSeconds},
    {GunId::P100, "GunP100", "Scriptable Object/Gun/P100/gun_p100_lv{0}", B::kP100,
     PoolKind::BulletP100, GunType::Pistol, true, {}, true},
    {GunId::Bullpup, "GunBullpup", "Scriptable Object/Gun/Bullpup/gun_bullpup_lv{0}", B::kBullpup,
     PoolKind::BulletBullpup, GunType::Rifle, true, {}, true},
    {GunId::SniperRifle, "GunSniperRifle",
     "Scriptable Object/Gun/Sniper Rifle/gun_sniper_rifle_lv{0}", B::kSniperRifle,
     PoolKind::BulletSniperRifle, GunType::Rifle, false, {}, false},
    {GunId::TeslaMini, "GunTeslaMini", "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv{0}",
     B::kTeslaMini, PoolKind::BulletTeslaMini, GunType::Rifle, false, {}, false},
    {GunId::Spread, "GunSpread", "Scriptable Object/Gun/Spread/gun_spread_lv{0}", B::kSpread,
     PoolKind::BulletSpread, GunType::Rifle, false, kSpreadFan, false},
    {GunId::RocketChaser, "GunRocketChaser",
     "Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv{0}", B::kRocketChaser,
     PoolKind::BulletRocketChaser, GunType::Rifle},
    {GunId::Famas, "GunFamas", "Scriptable Object/Gun/Famas/gun_famas_lv{0}", B::kFamas,
     PoolKind::BulletFamas, GunType::Rifle, false, {}, true},
    {GunId::Laser, "GunLaser", "Scriptable Object/Gun/Laser/gun_laser_lv{0}", "",
     std::nullopt, GunType::Rifle},
    {GunId::Split, "GunSplit", "Scriptable Object/Gun/Split/gun_split_lv{0}", B::kSplit,
     PoolKind::BulletSplit, GunType::Rifle},
    {GunId::FireBall, "GunFireBall", "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv{0}", B::kFireBall,
     PoolKind::BulletFireBall, GunType::Rifle},
    {GunId::Tesla, "GunTesla", "Scriptable Object/Gun/Tesla/gun_tesla_lv{0}", "",
     std::nullopt, GunType::Rifle},
    {GunId::KamePower, "GunKamePower", "Scriptable Object/Gun/Kame Power/gun_kame_power_lv{0}",
     B::kKamePower, PoolKind::BulletKamePower, GunType::Rifle},
    {GunId::Flame, "GunFlame", "Scriptable Object/Gun/Flame/gun_flame_lv{0}", "",
     std::nullopt, GunType::Rifle},
}};
// clang-format on

}  // namespace

// Scans the rows from the top and returns the first match, so the order of the rows does not
// matter but a second row with the same id would never be found. The pointer refers to the static
// table: it stays valid for the whole run and must not be deleted.
const GunInfo* FindGunInfo(int32_t id) {
    const auto it =
        std::find_if(kGuns.begin(), kGuns.end(), [id](const GunInfo& g) { return g.id == id; });
    return it == kGuns.end() ? nullptr : &*it;
}

// A view of the table itself, in row order; nothing is copied.
std::span<const GunInfo> GunInfos() {
    return kGuns;
}

// Works on a copy of the pattern and replaces only the first "{0}". For example, "gun_uzi_lv{0}"
// at level 3 gives "gun_uzi_lv3". A pattern without the mark comes back unchanged, and the level
// is not checked against any range.
std::string LevelAssetPath(std::string_view pattern, int level) {
    std::string path(pattern);
    if (const size_t at = path.find("{0}"); at != std::string::npos)
        path.replace(at, 3, std::to_string(level));
    return path;
}

// The empty string is the only sign of an unknown id, so callers should test for it before
// loading.
std::string GunStatsPath(int32_t id, int level) {
    const GunInfo* info = FindGunInfo(id);
    return info ? LevelAssetPath(info->statsPath, level) : std::string();
}
