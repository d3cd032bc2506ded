#pragma once

#include <type_traits>

#include "data/game_data.h"
#include "data/game_enums.h"
#include "framework/event_dispatcher.h"
#include "meta/quests/event_subscriptions.h"
#include "units/attack_data.h"

// When a counted step reaches the disk: at once (steps taken in menus), into the record at once
// and flushed with the stage's save, or only with the tracker's save at the end of the stage or
// survival run (steps taken in play).
enum class Written { Now, IntoRecord, AtEnd };

// The conditions a counted event must meet. Each takes the event's payload (or nothing).
namespace counting_rules {

struct Always {
    static bool Holds() { return true; }
    template <class P>
    static bool Holds(const P&) {
        return true;
    }
};

// A campaign stage, at any difficulty or at the given one.
template <int DifficultyOrAny = -1>
struct InCampaign {
    static bool Holds() {
        return GameData::mode == GameMode::Campaign &&
               (DifficultyOrAny < 0 ||
                GameData::currentStage.difficulty == static_cast<Difficulty>(DifficultyOrAny));
    }
    template <class P>
    static bool Holds(const P&) {
        return Holds();
    }
};

// A campaign stage won (GameEnd's payload), at any difficulty or at the given one.
template <int DifficultyOrAny = -1>
struct WonInCampaign {
    static bool Holds(bool won) { return won && InCampaign<DifficultyOrAny>::Holds(); }
};

template <BoosterType Booster>
struct BoosterBought {
    static bool Holds(BoosterType bought) { return bought == Booster; }
};

// A death whose killing hit came from the gun; a death without a hit record counts for none.
template <int GunId>
struct KilledByGun {
    static bool Holds(const UnitDieData& death) {
        if (!death.attackData) return false;
        const AttackData& hit = *death.attackData;
        const bool fromGun =
            hit.weapon == WeaponType::NormalGun || hit.weapon == WeaponType::SpecialGun;
        return fromGun && hit.weaponId != -1 && hit.weaponId == GunId;
    }
};

// One grenade that killed three or more.
struct SeveralKillsAtOnce {
    static bool Holds(int kills) { return kills > 2; }
};

}  // namespace counting_rules

// A counter of one family (Base: BaseDailyQuest or BaseAchievement) that listens to its events
// and counts each one that meets the condition, written as `W` says.
template <class Base, class Condition, Written W, framework::EventID... Ids>
class EventCounted : public Base {
  public:
    void Init() override {
        this->subscriptions_.Clear();
        (Listen<Ids>(), ...);
    }

  private:
    template <framework::EventID Id>
    void Listen() {
        using Payload = framework::EventPayloadType<Id>;
        if constexpr (std::is_void_v<Payload>)
            this->subscriptions_.template Listen<Id>(*this, [this] { Count(Condition::Holds()); });
        else
            this->subscriptions_.template Listen<Id>(
                *this, [this](const Payload& payload) { Count(Condition::Holds(payload)); });
    }
    void Count(bool holds) {
        if (!holds || !this->IsCounting()) return;
        this->IncreaseProgress();
        if constexpr (W != Written::AtEnd) this->Save();
        if constexpr (W == Written::Now) this->FlushRecords();
    }
};
