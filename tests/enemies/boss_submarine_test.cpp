// Scene tests of the submarine boss: it floats with its root a unit above a floor at y = 0 (the
// height its marines fight at), its bow pointing left at the hero, with round numbers at level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "enemies/boss_submarine.h"
#include "enemies/boss_templates.h"
#include "enemies/enemy_marine.h"
#include "enemies/enemy_test_support.h"
#include "enemies/submarine_projectiles.h"
#include "engine/resources/resources.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"

namespace enemies_test {
namespace {

using framework::EventID;
using framework::PoolKind;

constexpr int kSubmarine = static_cast<int>(BossType::Submarine);
constexpr const char* kSubmarineLv1 = "Scriptable Object/Boss/Boss Submarine/boss_submarine_lv1";
constexpr float kBaseX = 4, kBaseY = 1;

class SubmarineTest : public EnemySceneTest {
  protected:
    void SetUp() override {
        EnemySceneTest::SetUp();
        Floor(-60, 60);
        Numbers(2);
        testing_support::ListenToEach<EventID::FinalBossStart, EventID::BossSubmarineDie>(
            listenerOwner, [this](EventID id, const auto&...) { events.push_back(id); });
    }
    void TearDown() override {
        unit_test::Assets().erase(kSubmarineLv1);
        EnemySceneTest::TearDown();
    }

    // Two rockets and two torpedoes a series 0.3 s apart; waves of `marines` (three in rage) at
    // level 12 (14 in rage), so that a marine outlives a boat's splash.
    void Numbers(int marines) {
        engine::Json n = unit_test::StatsJson(30, 1000, 1.5f, 1);
        n["_bulletSpeed"] = 6;
        n.update({{"_numberOfBullet", 2},
                  {"_numberOfRocket", 2},
                  {"_timeDelayRocket", 0.3},
                  {"_rocketSpeed", 6},
                  {"_rocketDamage", 50},
                  {"_numberOfMarine", marines},
                  {"_timeDelaySpawnMarine", 0.4},
                  {"_marineLevel", 12},
                  {"_goreDamage", 100},
                  {"_rageNumberOfRocket", 3},
                  {"_rageRocketDamage", 70},
                  {"_rageRocketSpeed", 8},
                  {"_rageNumberOfMarine", 3},
                  {"_rageMarineLevel", 14},
                  {"_rageGoreDamage", 150}});
        unit_test::Assets()[kSubmarineLv1] = n;
        engine::resources().ClearCache();
    }

    // The boss as its trigger brings it in: up from below to its base, the hero as target.
    BossSubmarine& Fight(float heroX = -2) {
        PlaceHero({heroX, 0});
        BaseEnemy* enemy = GetEnemyFromPool(kSubmarine);
        EXPECT_NE(enemy, nullptr);
        enemy->basePosition = {kBaseX, kBaseY};
        enemy->Active(kSubmarine, 1, {kBaseX + 2, -2});
        enemy->SetTarget(shooter);
        controller->AddUnit(enemy->gameObject(), *enemy);
        auto* boss = dynamic_cast<BossSubmarine*>(enemy);
        EXPECT_NE(boss, nullptr);
        Watch(*boss);
        return *boss;
    }
    BossSubmarine& SurfacedFight(float heroX = -2) {
        BossSubmarine& boss = Fight(heroX);
        EXPECT_TRUE(RunUntil([&] { return Count(EventID::FinalBossStart) == 1; }, 5));
        return boss;
    }
    // The marines of the wave, once all of them are out and fighting.
    std::vector<EnemyMarine*> EmergedWave(BossSubmarine& boss, size_t n) {
        std::vector<EnemyMarine*> out;
        const bool out_ = RunUntil(
            [&] {
                if (boss.isSpawningMarines || boss.activeMarines.size() < n) return false;
                return std::all_of(boss.activeMarines.begin(), boss.activeMarines.end(),
                                   [](const auto& m) { return m && m->isAppearDone; });
            },
            12);
        EXPECT_TRUE(out_) << "a wave of " << n;
        for (const auto& m : boss.activeMarines) out.push_back(m.Get());
        return out;
    }
    size_t Shots(const char* event) const { return EventTimes(event).size(); }
    bool Rammed(const BossSubmarine& boss) const {
        return boss.colliderGore->gameObject().ActiveSelf();
    }
};

// ---- the cycle -------------------------------------------------------------------------------

TEST_F(SubmarineTest, ItSurfacesAtItsBaseThenOpensWithRocketsOnWhereTheHeroStood) {
    BossSubmarine& boss = Fight();
    EXPECT_FALSE(boss.bodyCollider->gameObject().ActiveSelf()) << "not hittable under water";
    Seconds(3.8f);
    EXPECT_EQ(Count(EventID::FinalBossStart), 0);
    Seconds(0.3f);
    EXPECT_EQ(Count(EventID::FinalBossStart), 1);
    EXPECT_NEAR(boss.transform().Position().x, kBaseX, 1e-3);
    EXPECT_NEAR(boss.transform().Position().y, kBaseY, 1e-3);
    EXPECT_TRUE(boss.bodyCollider->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(boss.underWaterPosY, kBaseY - 1);
    ASSERT_TRUE(RunUntil([&] { return Shots("eventShootRocket") == 2; }, 3));
    EXPECT_EQ(boss.destinationRocket.x, -2) << "aimed at where he stood";
    // Both rockets home on that point: he is hit twice.
    EXPECT_TRUE(RunUntil([&] { return DamageTaken(*shooter) >= 100 - 1e-3f; }, 3));
    EXPECT_NEAR(DamageTaken(*shooter), 100, 1e-3);
}

TEST_F(SubmarineTest, ARocketThatMissesBurstsWhereTheHeroStoodAndDoesNotCircle) {
    BossSubmarine& boss = SurfacedFight(-2);
    ASSERT_TRUE(RunUntil([&] { return Shots("eventShootRocket") == 1; }, 3));
    PlaceHero({-30, 0});  // he has moved on
    ASSERT_TRUE(RunUntil([&] { return Bullets(PoolKind::RocketSubmarine).empty(); }, 4))
        << "every rocket ends";
    EXPECT_FLOAT_EQ(DamageTaken(*shooter), 0);
    (void)boss;
}

// The wave ends the boss's wait once at most one marine is left: at the end of spawning for a
// wave of one, at the second death for three; the last marine fights on alone, and its death
// does not start a second series.
TEST_F(SubmarineTest, AWaveThinnedToOneMarineReArmsTheRocketsOnce) {
    const struct {
        int wave;
        int killsToResume;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        Numbers(c.wave);
        events.clear();
        notes.clear();
        BossSubmarine& boss = SurfacedFight(-3);
        ASSERT_TRUE(RunUntil([&] { return boss.isSpawningMarines; }, 6)) << "rockets, then marines";
        ASSERT_TRUE(RunUntil([&] { return !boss.isSpawningMarines; }, 3));
        EXPECT_EQ(boss.activeMarines.size(), static_cast<size_t>(c.wave));
        if (c.wave == 1) {
            EXPECT_FALSE(boss.IsWaitingForMarines()) << "one marine out: the boss goes on at once";
            EXPECT_EQ(boss.nextAction, BossMarineAction::Rocket);
        } else {
            std::vector<EnemyMarine*> wave = EmergedWave(boss, c.wave);
            ASSERT_EQ(wave.size(), static_cast<size_t>(c.wave));
            for (int k = 0; k < c.killsToResume; ++k) {
                EXPECT_TRUE(boss.IsWaitingForMarines()) << "still " << wave.size() << " out";
                wave.back()->TakeDamage(1e9f);
                wave.pop_back();
            }
            EXPECT_FALSE(boss.IsWaitingForMarines());
            EXPECT_EQ(boss.nextAction, BossMarineAction::Rocket);
            ASSERT_EQ(wave.size(), 1u);
            EXPECT_FALSE(wave.front()->isDead) << "the last one keeps fighting";
            const size_t before = Shots("eventShootRocket");
            wave.front()->TakeDamage(1e9f);
            Seconds(2.5f);
            EXPECT_EQ(Shots("eventShootRocket"), before + 2) << "one series, not two";
        }
        boss.Deactive();
        Frames(1);
    }
}

TEST_F(SubmarineTest, AMarineKilledWhileTheWaveComesDoesNotResumeTheBossEarly) {
    Numbers(3);
    BossSubmarine& boss = SurfacedFight(-3);
    ASSERT_TRUE(RunUntil([&] { return boss.activeMarines.size() == 2; }, 8));
    ASSERT_TRUE(boss.isSpawningMarines);
    for (const auto& m : boss.activeMarines) m->Deactive();  // gone before they fought
    Frames(1);
    EXPECT_TRUE(boss.IsWaitingForMarines()) << "the third is still to come";
    ASSERT_TRUE(RunUntil([&] { return !boss.isSpawningMarines; }, 2));
    Frames(1);
    EXPECT_FALSE(boss.IsWaitingForMarines()) << "one left once the wave is out: go on";
}

// The ram: only a hero strictly in front of the bow and less than 5 units from it.
TEST_F(SubmarineTest, TheRamComesOnlyForAHeroWithinFiveUnitsInFront) {
    const struct {
        float ahead;  // boss x − hero x
        bool ram;
    } cases[] = {{-1, false},   {0, false}, {0.5f, true}, {4, true},
                 {4.99f, true}, {5, false}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        events.clear();
        notes.clear();
        BossSubmarine& boss = SurfacedFight(-3);
        PlaceHero({kBaseX - c.ahead, 0});
        const float hurt = DamageTaken(*shooter);
        bool rammed = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                rammed = rammed || Rammed(boss);
                return rammed || boss.isSpawningMarines;
            },
            6));
        EXPECT_EQ(rammed, c.ram);
        if (c.ram) {
            EXPECT_FALSE(boss.isSpawningMarines) << "the ram comes before the marines";
            Seconds(1.05f);
            EXPECT_NEAR(boss.transform().Position().x, kBaseX - 3.5f, 0.05f);
            Seconds(1.55f);
            EXPECT_NEAR(boss.transform().Position().x, kBaseX, 0.05f) << "back at its base";
            if (c.ahead >= 4) {
                EXPECT_FALSE(Rammed(boss)) << "the bow met him and hid";
                EXPECT_GE(DamageTaken(*shooter) - hurt, 100 - 1e-3f) << "the ram's damage";
            }
            // Still within reach: the ram repeats, and only a hero who gets clear ends it.
            PlaceHero({kBaseX - 8, 0});
            EXPECT_TRUE(RunUntil([&] { return boss.isSpawningMarines; }, 6));
        }
        boss.Deactive();
        Frames(1);
    }
}

// At exactly half health the boss is in rage: three rockets, two torpedoes, then three marines
// at the rage level, with no ram in between though the hero is within reach. Just above half
// health: two rockets, a ram, then the normal wave.
TEST_F(SubmarineTest, AtExactlyHalfHealthTheRageOrderIsRocketsTorpedoesMarines) {
    const struct {
        float hp;
        size_t rockets, torpedoes, marines;
        int marineLevel;
        bool ram;
    } cases[] = {{0.5f, 3, 2, 3, 14, false}, {0.51f, 2, 0, 2, 12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        events.clear();
        notes.clear();
        BossSubmarine& boss = Fight(kBaseX - 4);
        boss.stats.hp = boss.stats.MaxHp() * c.hp;
        ASSERT_TRUE(RunUntil([&] { return Count(EventID::FinalBossStart) == 1; }, 5));
        bool rammed = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Rammed once, he gets clear (a hero who stays is rammed again and again).
                if (Rammed(boss) && !rammed) rammed = true, PlaceHero({-20, 0});
                return boss.isSpawningMarines;
            },
            10));
        EXPECT_EQ(rammed, c.ram);
        EXPECT_EQ(Shots("eventShootRocket"), c.rockets);
        EXPECT_EQ(Shots("eventShootTorpedo"), c.torpedoes);
        if (c.torpedoes) {
            EXPECT_LT(EventTimes("eventShootRocket").back(),
                      EventTimes("eventShootTorpedo").front());
        }
        PlaceHero({-20, 0});  // out of the marines' and the ram's way
        const std::vector<EnemyMarine*> wave = EmergedWave(boss, c.marines);
        ASSERT_EQ(wave.size(), c.marines);
        for (const EnemyMarine* m : wave) EXPECT_EQ(m->level, c.marineLevel);
        boss.Deactive();
        Frames(1);
    }
}

// ---- marines, the splash and the end ---------------------------------------------------------

TEST_F(SubmarineTest, ABoatSplashingDownHurtsTheMarinesRightBesideIt) {
    const struct {
        float dx, dy;  // splash − marine
        bool hurt;
    } cases[] = {{0, 0, true},  {1.2f, 0, true},   {-1.2f, 1.3f, true},
                 {0, -2, true}, {1.25f, 0, false}, {0, 1.35f, false}};
    engine::Random::Seed(5);
    BossSubmarine& boss = SurfacedFight(-20);
    EnemyMarine* marine = EmergedWave(boss, 2).front();
    ASSERT_NE(marine, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const float before = marine->stats.HP();
        const engine::Vec2 at = marine->transform().Position();
        framework::PostEvent<EventID::BoatTriggerWater>(engine::Vec2{at.x + c.dx, at.y + c.dy});
        const float lost = before - marine->stats.HP();
        if (c.hurt) {
            EXPECT_GE(lost, 100);
            EXPECT_LT(lost, 150);
        } else {
            EXPECT_FLOAT_EQ(lost, 0);
        }
        marine->stats.hp = marine->stats.MaxHp();
    }
}

TEST_F(SubmarineTest, ItsDeathPutsEveryMarineBackInItsPoolOnce) {
    Numbers(3);
    BossSubmarine& boss = SurfacedFight(-20);
    std::vector<EnemyMarine*> wave = EmergedWave(boss, 3);
    ASSERT_EQ(wave.size(), 3u);
    wave[0]->TakeDamage(1e9f);  // dying as the boss goes down
    Frames(2);
    boss.TakeDamage(1e9f);
    EXPECT_EQ(Count(EventID::BossSubmarineDie), 1);
    Seconds(4);
    std::set<engine::GameObject*> pooled;
    int takes = 0;
    while (engine::GameObject* m =
               framework::PoolingController::Instance()->Take(PoolKind::EnemyMarine)) {
        pooled.insert(m);
        if (++takes > 10) break;
    }
    EXPECT_EQ(takes, 3) << "each marine stored once";
    for (EnemyMarine* m : wave) EXPECT_TRUE(pooled.count(&m->gameObject()));
}

// A soak of seeded fights against a hero who shoots the boss and its marines and moves in and out
// of the ram's reach: every fight ends, and the boss never goes long without acting.
TEST_F(SubmarineTest, SeededFightsNeverStallAndEndInTheBossesDeath) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        Numbers(engine::Random::RangeInclusive(1, 3));
        events.clear();
        notes.clear();
        BossSubmarine& boss = SurfacedFight(-3);
        const engine::Ref<BossSubmarine> alive(boss);
        float lastAct = engine::Time::time(), longestWait = 0;
        size_t acts = 0;
        for (int frame = 0; frame < 60 * 120 && !boss.isDead; ++frame) {
            if (frame % 30 == 0) {
                boss.TakeDamage(AttackData(shooter, 12));
                for (const auto& m : boss.activeMarines)
                    if (m && m->isAppearDone && engine::Random::RangeInclusive(0, 2) == 0)
                        m->TakeDamage(AttackData(shooter, 1e9f));
            }
            if (frame % 240 == 0) PlaceHero({kBaseX - engine::Random::Range(1.0f, 9.0f), 0});
            const size_t now = Shots("eventShootRocket") + Shots("eventShootTorpedo") +
                               boss.activeMarines.size() + (Rammed(boss) ? 1000 : 0);
            if (now != acts) acts = now, lastAct = engine::Time::time();
            longestWait = std::max(longestWait, engine::Time::time() - lastAct);
            Frames(1);
        }
        EXPECT_TRUE(boss.isDead) << "the fight ended";
        EXPECT_LT(longestWait, 8) << "never a wait with no next action";
        EXPECT_EQ(Count(EventID::FinalBossDie), 1);
        Seconds(6);
        EXPECT_FALSE(alive);
    }
}

}  // namespace
}  // namespace enemies_test
