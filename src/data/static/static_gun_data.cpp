/*
 * Puts the gun table in menu order and works out fire rate and battle power from each gun's stats
 * asset. GetBaseStats finds the record, fills the level into its path and loads the asset as the
 * gun's own stats type; the two rating methods then downcast that object to reach tick or charge
 * times. The gun ids in LoadKind, the casts and the rating switches therefore have to agree.
 */
#include "data/static/static_gun_data.h"

#include <algorithm>
#include <vector>

#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "data/static/weapon_rating.h"

namespace {

using weapon_rating::ExpectedDamage;
using weapon_rating::Grade;
using weapon_rating::GradeScale;
using weapon_rating::Per;

// The result is held as the base type but keeps its dynamic type Kind, which the casts in
// TimeApplyDamage and ChargeTime rely on.
template <class Kind>
std::shared_ptr<const SO_GunStats> Load(const std::string& path) {
    return LoadDataAsset<Kind>(path);
}

// The asset kind of each gun that has one of its own.
std::shared_ptr<const SO_GunStats> LoadKind(int32_t id, const std::string& path) {
    // A gun whose formula needs a tick or charge time must have its case here. Loaded through the
    // default, it would fail the downcasts and report a time of 0.
    switch (id) {
        case GunId::TeslaMini:
            return Load<SO_GunTeslaMiniStats>(path);
        case GunId::RocketChaser:
            return Load<SO_GunRocketChaserStats>(path);
        case GunId::Laser:
            return Load<SO_GunLaserStats>(path);
        case GunId::Split:
            return Load<SO_GunSplitStats>(path);
        case GunId::FireBall:
            return Load<SO_GunFireBallStats>(path);
        case GunId::Tesla:
            return Load<SO_GunTeslaStats>(path);
        case GunId::KamePower:
            return Load<SO_GunKamePowerStats>(path);
        case GunId::Flame:
            return Load<SO_GunFlameStats>(path);
        default:
            return Load<SO_GunStats>(path);
    }
}

// Seconds between damage ticks of the guns that deal damage over time; 0 for the others.
float TimeApplyDamage(const SO_GunStats& s) {
    if (const auto* k = dynamic_cast<const SO_GunLaserStats*>(&s)) return k->TimeApplyDamage();
    if (const auto* k = dynamic_cast<const SO_GunTeslaStats*>(&s)) return k->TimeApplyDamage();
    if (const auto* k = dynamic_cast<const SO_GunFlameStats*>(&s)) return k->TimeApplyDamage();
    if (const auto* k = dynamic_cast<const SO_GunFireBallStats*>(&s)) return k->TimeApplyDamage();
    return 0;
}

// Seconds of charging, or 0 for stats of another kind.
float ChargeTime(const SO_GunStats& s) {
    const auto* k = dynamic_cast<const SO_GunKamePowerStats*>(&s);
    return k ? k->ChargeTime() : 0.0f;
}

constexpr GradeScale kDamage{{3.5f, 10, 25, 40}};
constexpr GradeScale kFireRate{{1, 2.2f, 5, 6.5f}};
constexpr GradeScale kCritRate{{5, 10, 15, 20}};
constexpr GradeScale kCritDamage{{50, 60, 80, 100}, false, true};

}  // namespace

_StaticGunData::_StaticGunData(const Items& fileOrder) {
    // Sorting pointers avoids moving whole records; they stay valid because fileOrder is not
    // changed. Each record is then copied once, and the insertion order becomes the table's
    // iteration order.
    std::vector<const Items::Entry*> order;
    for (const auto& entry : fileOrder) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        // The group outranks the index: a normal gun with index 5 comes before a special gun with
        // index 0.
        if (a->second.isSpecialGun != b->second.isSpecialGun) return !a->second.isSpecialGun;
        return a->second.index < b->second.index;
    });
    for (const auto* entry : order) items_.InsertOrAssign(entry->first, entry->second);
}

std::shared_ptr<const SO_GunStats> _StaticGunData::GetBaseStats(int32_t id, int32_t level) const {
    const StaticGunData* data = items_.Find(id);
    if (!data) return nullptr;
    return LoadKind(id, weapon_rating::StatsAssetPath(data->statsPath, level));
}

float _StaticGunData::GetFireRate(int32_t id, int32_t level) const {
    const auto stats = GetBaseStats(id, level);
    if (!stats) return 0;
    switch (id) {
        case GunId::Laser:
        case GunId::Tesla:
        case GunId::Flame:
            // A tick every 0.25 seconds gives 1 / 0.25 = 4 per second. FireBall also has a tick
            // time, but its rate is counted in shots by the default case.
            return Per(1, TimeApplyDamage(*stats));
        default:
            return stats->AttackTimePerSecond();
    }
}

float _StaticGunData::GetBattlePower(int32_t id, int32_t level) const {
    const auto stats = GetBaseStats(id, level);
    if (!stats) return 0;
    const SO_GunStats& s = *stats;
    // Applies the average effect of critical hits to a damage figure that already includes the
    // gun's own multiplier.
    const auto expected = [&](float x) {
        return ExpectedDamage(x, s.CriticalRate(), s.CriticalDamageBonus());
    };
    const float d = s.Damage();
    const float rate = s.AttackTimePerSecond();
    switch (id) {
        case GunId::Spread:
            // Counts three times the base damage per shot: damage 10 at 2 shots per second gives
            // 30 * 2 = 60 before criticals.
            return expected(3 * d) * rate;
        case GunId::RocketChaser:
            return expected(1.2f * d) * rate;
        case GunId::Laser:
        case GunId::Flame:
            // Continuous guns are rated by ticks alone; the attack rate plays no part.
            return Per(expected(d), TimeApplyDamage(s));
        case GunId::FireBall:
            // Dividing by bullet speed makes a slower ball worth more. Damage 10, speed 5, ticks
            // of 0.5 seconds and 1 shot per second give 20 / 5 = 4, then 4 / 0.5 = 8 before
            // criticals.
            return Per(expected(Per(d * 2, s.BulletSpeed())), TimeApplyDamage(s)) * rate;
        case GunId::Tesla:
            return Per(expected(1.3f * d), TimeApplyDamage(s));
        case GunId::KamePower:
            // Charging spreads the damage over more time: damage 40, rate 2 and a charge of 1.5
            // seconds give 30 * 2 / 1.5 = 40 before criticals.
            return Per(expected(0.75f * d) * rate, ChargeTime(s));
        default:
            return expected(d) * rate;
    }
}

WeaponStatsGrade _StaticGunData::GetGradeDamage(float v) {
    return Grade(v, kDamage);
}
WeaponStatsGrade _StaticGunData::GetGradeFireRate(float v) {
    return Grade(v, kFireRate);
}
WeaponStatsGrade _StaticGunData::GetGradeCritRate(float v) {
    return Grade(v, kCritRate);
}
WeaponStatsGrade _StaticGunData::GetGradeCritDamage(float v) {
    return Grade(v, kCritDamage);
}
