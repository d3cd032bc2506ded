// Scene tests of the professor: his arena floor, the hero on it, a view from x = -5 to 5 and round
// numbers at level 1 (a quick glide, one second of shooting).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "enemies/boss_events.h"
#include "enemies/boss_professor.h"
#include "enemies/boss_professor_parts.h"
#include "enemies/boss_templates.h"
#include "enemies/enemy_test_support.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"

namespace enemies_test {
namespace {

using framework::EventID;

constexpr int kProfessor = static_cast<int>(BossType::Professor);
constexpr const char* kProfessorLv1 = "Scriptable Object/Boss/Boss Professor/boss_professor_lv1";
// He hovers 3.5 above the floor, so reinforcements expected at y = 0 clearly do not come in at his
// own height.
constexpr Vec2 kBase{0, 3.5f};
// Where a trigger would place the reinforcements. Both lie inside the view's edges at -5 and 5.
constexpr Vec2 kLeftPoint{-4, 0}, kRightPoint{4, 0};

// A view whose slow motion lasts its real length.
class ArenaView : public engine::Component, public GameCameraView {
  public:
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    ViewEdges Edges() const override { return {{-5, 0}, {5, 0}, {0, 7}, {0, -1}}; }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override {}
    // Holds the callback back for the real length, so that the moment between the boss's death and
    // the end of the stage can be checked.
    void ShowSlowMotion(float seconds, std::function<void()> onEnd) override {
        engine::Tweens().DelayedCall(this, seconds, std::move(onEnd));
    }
};

// Common ground of the professor tests. Fight() only brings him in, FightAfterEntrance() waits
// until he is at his base, and FightUntilTheWave() also shoots down the ring and waits for the
// reinforcements. Each builds on the one before, so a test picks the latest point it needs.
class ProfessorTest : public EnemySceneTest {
  protected:
    void SetUp() override {
        EnemySceneTest::SetUp();
        Numbers(4);
        Floor(-60, 60);
        scene().CreateObject("Arena View").AddComponent<ArenaView>();
        // The event carries the boss's id. Comparing the whole list with a single entry checks
        // both who died and that it was announced once.
        testing_support::ListenToEach<EventID::FinalBossDie>(
            listenerOwner, [this](EventID, const int& id) { bossDeaths.push_back(id); });
    }
    void TearDown() override {
        unit_test::Assets().erase(kProfessorLv1);
        EnemySceneTest::TearDown();
    }
    // Level 1: a fast glide, a second of shooting, reinforcements of level 2 or 3 and a wave
    // size the behaviour must not follow.
    static void Numbers(int numberEnemySpawn) {
        // Writes the whole asset anew, so a test can choose another wave size, as long as it does
        // so before it brings in its boss.
        engine::Json numbers = unit_test::StatsJson(10, 1000, 8, 2);
        numbers.update({{"_satelliteHp", 50},
                        {"_rotateSpeed", 90},
                        {"_shootDuration", 1},
                        {"_energyPulseDamage", 20},
                        {"_numberEnemySpawn", numberEnemySpawn},
                        {"_enemyMinLevel", 2},
                        {"_enemyMaxLevel", 3}});
        unit_test::Assets()[kProfessorLv1] = numbers;
    }

    // The professor as his trigger brings him in, the hero out of the pulse's way.
    BossProfessor& Fight(Vec2 heroAt = {-3, 0}, bool sidePoints = true) {
        PlaceHero(heroAt);
        BaseEnemy* enemy = GetEnemyFromPool(kProfessor);
        EXPECT_NE(enemy, nullptr);
        auto* boss = dynamic_cast<BossProfessor*>(enemy);
        EXPECT_NE(boss, nullptr);
        boss->basePosition = kBase;
        // Without this call he has no side points, as in survival, and has to work out where his
        // wave comes in.
        if (sidePoints) boss->SetPointSpawnMinion(kLeftPoint, kRightPoint);
        // He starts at (3, 7.5), up and to the side of his base, so the entrance is a real glide
        // and isAtBase is not true from the start.
        boss->Active(kProfessor, 1, kBase + Vec2{3, 4});
        boss->SetTarget(shooter);
        controller->AddUnit(boss->gameObject(), *boss);
        return *boss;
    }
    // Through his entrance: the ring is up and he is open to fire.
    BossProfessor& FightAfterEntrance(Vec2 heroAt = {-3, 0}, bool sidePoints = true) {
        BossProfessor& boss = Fight(heroAt, sidePoints);
        EXPECT_TRUE(RunUntil([&] { return boss.isAtBase; }, 4));
        return boss;
    }
    // A satellite shot down the way the hero's bullets do: through the unit behind its shape.
    void ShootDown(BossProfessorSatellite& satellite) {
        // The unit is looked up through the collider, as for a bullet's hit. This also proves that
        // a satellite is registered separately from the boss.
        BaseUnit* unit = controller->GetUnit(*satellite.bodyCollider);
        ASSERT_EQ(unit, &satellite) << "the satellite is a unit of its own";
        // Far above the 50 health of a satellite, so one shot is enough.
        unit->TakeDamage(AttackData(shooter, 1000));
    }
    void ShootDownAll(BossProfessor& boss) {
        for (auto& satellite : boss.satellites)
            if (satellite->IsUp()) ShootDown(*satellite);
    }
    // The hero's shot at the boss: what it took.
    float HitBoss(BossProfessor& boss) {
        // Gives the damage that really arrived: 10 when he is open, 0 when shielded. The shot is
        // fired only if his collider is on and leads to him, so a shield may work through the
        // collider or through immortality.
        const float before = DamageTaken(boss);
        BaseUnit* unit = controller->GetUnit(*boss.bodyCollider);
        if (unit == &boss && boss.bodyCollider->Enabled())
            unit->TakeDamage(AttackData(shooter, 10));
        return DamageTaken(boss) - before;
    }
    std::vector<BaseEnemy*> Minions(const BossProfessor& boss) {
        // The boss keeps references, and those whose object is gone are passed over. The result is
        // a copy, so callers may kill its members while they walk through it.
        std::vector<BaseEnemy*> out;
        for (const auto& m : boss.minions)
            if (m) out.push_back(m.Get());
        return out;
    }
    // The shielded wave: every satellite down, then the sweep that ends in reinforcements.
    BossProfessor& FightUntilTheWave(bool sidePoints = true) {
        BossProfessor& boss = FightAfterEntrance({-3, 0}, sidePoints);
        ShootDownAll(boss);
        // Losing the last satellite first leads to a pulse and its sweep, and the wave comes after
        // that, hence the long limit.
        EXPECT_TRUE(RunUntil([&] { return boss.isSpawningMinions; }, 30));
        return boss;
    }
    void Kill(BaseEnemy& enemy) { enemy.TakeDamage(AttackData(shooter, 1e6f)); }

    std::vector<int> bossDeaths;
};

TEST_F(ProfessorTest, TheShieldFollowsHowManySatellitesAreLeft) {
    BossProfessor& boss = FightAfterEntrance();
    ASSERT_EQ(boss.satellites.size(), 5u);
    // The shield belongs to a damaged ring only: with all 5 up or with none left he can be hurt,
    // with 1 to 4 left he cannot.
    const struct {
        int left;
        bool shielded;
    } steps[] = {{5, false}, {4, true}, {3, true}, {2, true}, {1, true}, {0, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.left);
        // Shoots down just as many as this step needs, which is none in the first step.
        while (boss.numberSatelliteActive > s.left) {
            auto up = std::find_if(boss.satellites.begin(), boss.satellites.end(),
                                   [](const auto& sat) { return sat->IsUp(); });
            // Stops the test if the counter claims a satellite that the ring no longer has, before
            // the end iterator would be used.
            ASSERT_NE(up, boss.satellites.end());
            ShootDown(**up);
        }
        EXPECT_EQ(boss.isImmortal, s.shielded);
        EXPECT_EQ(boss.effectImmortal->ActiveSelf(), s.shielded);
        EXPECT_EQ(HitBoss(boss), s.shielded ? 0 : 10) << "a shot at him";
    }
    // A satellite already down takes no more hits and is no longer a unit.
    EXPECT_EQ(controller->GetUnit(*boss.satellites.front()->bodyCollider), nullptr);
}

TEST_F(ProfessorTest, ASatelliteOfAnotherProfessorChangesNothing) {
    BossProfessor& boss = FightAfterEntrance();
    // Two professors share the scene and both listen to the same event, so the sender it names is
    // all that tells them apart.
    BossProfessor& other = Fight({-3, 0});
    ASSERT_NE(&boss, &other);
    framework::PostEvent<EventID::BossProfessorSatelliteDie>(
        BossPartDown{engine::Ref<BaseUnit>(other)});
    // His ring is full, so a wrongly counted loss would show at once as 4 satellites and a shield.
    EXPECT_EQ(boss.numberSatelliteActive, 5);
    EXPECT_FALSE(boss.isImmortal);
}

TEST_F(ProfessorTest, TheSatellitesFireOutwardsWhileTheRingTurns) {
    BossProfessor& boss = FightAfterEntrance({-20, 0});
    // Taken before the shooting starts. The angle must have become smaller by the time five
    // bullets are out.
    const float turned = boss.groupSatellite->transform().LocalRotation();
    ASSERT_TRUE(
        RunUntil([&] { return Bullets(framework::PoolKind::BulletProfessor).size() >= 5; }, 2.5f));
    EXPECT_LT(boss.groupSatellite->transform().LocalRotation(), turned) << "clockwise first";
    std::set<int> directions;
    for (BaseBullet* b : Bullets(framework::PoolKind::BulletProfessor)) {
        // The vector from the middle of the ring to the bullet. Its dot product with the bullet's
        // flight direction is positive exactly when the bullet is heading away from the ring.
        const Vec2 out = b->transform().Position() - boss.groupSatellite->transform().Position();
        EXPECT_GT(out.x * b->transform().Right().x + out.y * b->transform().Right().y, 0)
            << "flies away from the ring";
        // Sorts the bullets into sectors of half a radian: an angle of 1.6 gives lround(3.2) = 3.
        // Bullets from one satellite tend to share a sector, so five different sectors stand for
        // five satellites.
        directions.insert(static_cast<int>(std::lround(std::atan2(out.y, out.x) * 2)));
    }
    EXPECT_GE(directions.size(), 5u) << "one shot from each satellite";
}

TEST_F(ProfessorTest, AWaveIsFourEnemiesTwoAtEachSideASecondApartWhateverTheAssetSays) {
    for (const int asked : {1, 4, 7}) {
        SCOPED_TRACE(asked);
        // Has to come before the fight, since the new boss takes his numbers from the asset.
        Numbers(asked);
        BossProfessor& boss = FightUntilTheWave();
        // Proves that he did read the value, so a wave of four is his own rule and not a number
        // that failed to load.
        ASSERT_EQ(boss.Numbers()->NumberEnemySpawn(), asked);
        EXPECT_TRUE(boss.isImmortal) << "shielded while they come";
        // Each batch: one at each side point as it comes in.
        const auto atTheSides = [&](const std::vector<BaseEnemy*>& batch) {
            // ASSERT leaves only this lambda and not the test. It still keeps the two reads below
            // from running past a short batch.
            ASSERT_EQ(batch.size(), 2u);
            std::vector<float> xs = {X(*batch[0]), X(*batch[1])};
            // Which side comes first in the list does not matter, so the positions are sorted
            // before they are compared.
            std::sort(xs.begin(), xs.end());
            EXPECT_NEAR(xs[0], kLeftPoint.x, 0.05f);
            EXPECT_NEAR(xs[1], kRightPoint.x, 0.05f);
        };
        const auto first = Minions(boss);
        atTheSides(first);
        // Half a second after the first pair there must still be only two. The second pair is due
        // at one second, which the next wait reaches with 0.1 s to spare.
        Seconds(0.5f);
        EXPECT_EQ(Minions(boss).size(), 2u);
        ASSERT_TRUE(RunUntil([&] { return !boss.isSpawningMinions; }, 0.6f));
        const auto wave = Minions(boss);
        ASSERT_EQ(wave.size(), 4u);
        // The boss's list holds both pairs, so the second is found by leaving out the members of
        // the first. It is measured right after it has come, before it can walk far from the side
        // points.
        std::vector<BaseEnemy*> second;
        for (BaseEnemy* m : wave)
            if (std::find(first.begin(), first.end(), m) == first.end()) second.push_back(m);
        atTheSides(second);
        for (const BaseEnemy* m : wave) {
            EXPECT_GE(m->level, 2);
            EXPECT_LE(m->level, 3);
            EXPECT_TRUE(m->id == EnemyId::Rifle || m->id == EnemyId::Grenade) << m->id;
        }
        // The wave is killed before the boss is taken out, so no enemy is left over in the next
        // pass.
        for (BaseEnemy* m : wave) Kill(*m);
        boss.Deactive();
        Frames(2);
    }
}

// Survival hands over no side points: the wave comes in at the ends of his strip, on the floor.
TEST_F(ProfessorTest, WithoutSidePointsTheWaveComesInAtTheEndsOfHisStrip) {
    BossProfessor& boss = FightUntilTheWave(false);
    std::vector<float> xs;
    for (const BaseEnemy* m : Minions(boss)) {
        xs.push_back(X(*m));
        // At the floor, although he himself hovers at 3.5.
        EXPECT_NEAR(m->transform().Position().y, 0, 0.1f);
    }
    std::sort(xs.begin(), xs.end());
    // The list is read as soon as the wave starts, so it holds only the first pair.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], kBase.x - BossProfessor::kHalfStrip, 0.05f);
    EXPECT_NEAR(xs[1], kBase.x + BossProfessor::kHalfStrip, 0.05f);
}

TEST_F(ProfessorTest, TheFirstBatchFallingEarlyDoesNotResumeHimOnlyTheWholeWaveOnce) {
    BossProfessor& boss = FightUntilTheWave();
    // Starts the notes on his animations, from which the pulses are counted further down.
    Watch(boss);
    const auto first = Minions(boss);
    for (BaseEnemy* m : first) Kill(*m);
    Seconds(0.5f);
    EXPECT_TRUE(boss.isImmortal) << "the second batch is still to come";
    // Neither attack may be booked while half the wave is still to come, even though no enemy is
    // alive at this moment.
    EXPECT_FALSE(boss.flagPulse || boss.flagShoot);
    ASSERT_TRUE(RunUntil([&] { return !boss.isSpawningMinions; }, 1));
    const auto second = Minions(boss);
    ASSERT_EQ(second.size(), 2u);
    // The pool kinds are collected now, so the right pools can be emptied once the enemies have
    // gone back.
    std::vector<framework::PoolKind> kinds;
    for (const auto* wave : {&first, &second})
        for (BaseEnemy* m : *wave) kinds.push_back(m->poolKind);
    for (BaseEnemy* m : second) Kill(*m);
    // Checked without a frame in between: the last death itself lifts the shield.
    EXPECT_FALSE(boss.isImmortal) << "the wave is dead";
    // Glide over the hero, arm, pulse, sweep out and back: one pulse, not two.
    const float pulseAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return boss.energyPulse->gameObject().ActiveSelf(); }, 6));
    ASSERT_TRUE(RunUntil([&] { return !boss.energyPulse->gameObject().ActiveSelf(); }, 8));
    int pulses = 0;
    // Each note adds 1 if it marks the completion of a pulse after the wave's death, otherwise 0.
    // Resuming twice would bring the sum to 2.
    for (const AnimationNote& n : notes)
        pulses += n.completion && n.name == "pulse" && n.time > pulseAt;
    EXPECT_EQ(pulses, 1);
    // Each reinforcement went back to its pool once.
    Seconds(4);
    auto& pools = *framework::PoolingController::Instance();
    std::set<engine::GameObject*> stored;
    // Two enemies of one type share a pool, so each kind is kept only once before the pools are
    // emptied.
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (const framework::PoolKind kind : kinds)
        while (engine::GameObject* o = pools.Take(kind)) stored.insert(o);
    EXPECT_EQ(stored.size(), 4u) << "the whole wave is back in the pools";
}

TEST_F(ProfessorTest, StandingInThePulseHurtsAtMostOncePerThreeTenths) {
    BossProfessor& boss = FightAfterEntrance({-1, 0});
    // With the whole ring gone the energy pulse is next.
    ShootDownAll(boss);
    ASSERT_TRUE(RunUntil([&] { return boss.energyPulse->gameObject().ActiveSelf(); }, 10));
    // Keep the hero under the pod while it sweeps.
    std::vector<float> hits;
    float before = DamageTaken(*shooter);
    // The time limit ends the loop even if the pulse should stay on.
    while (boss.energyPulse->gameObject().ActiveSelf() && engine::Time::time() < 60) {
        // The hero is moved under him in every frame, so he never leaves the pulse and only its
        // own pause can space out the hits.
        PlaceHero({boss.transform().Position().x, 0});
        Frames(1);
        if (DamageTaken(*shooter) > before) {
            // One hit is exactly 20. Two within the same frame would show as 40.
            EXPECT_FLOAT_EQ(DamageTaken(*shooter) - before, 20);
            hits.push_back(engine::Time::time());
            before = DamageTaken(*shooter);
        }
    }
    // The gaps below mean something only with several hits, so fewer than five already fail here.
    ASSERT_GE(hits.size(), 5u);
    // The small allowance covers rounding in the frame times, which are floats.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.3f - 1e-3f);
}

TEST_F(ProfessorTest, TheFightEndsInFinalBossDieThenFinishStage) {
    BossProfessor& boss = FightAfterEntrance();
    const engine::Ref<BaseEnemy> alive(boss);
    ShootDown(*boss.satellites.front());
    // Finishes the ring, skipping the one already down. With none left the shield is off, and the
    // killing shot can arrive.
    ShootDownAll(boss);
    Kill(boss);
    EXPECT_EQ(bossDeaths, std::vector<int>{kProfessor});
    EXPECT_EQ(Count(EventID::FinishStage), 0) << "not before the slow motion ends";
    // His satellites go down with him at once, while his object still exists to be asked.
    for (const auto& satellite : boss.satellites) EXPECT_FALSE(satellite->IsUp());
    Seconds(3.6f);
    EXPECT_EQ(Count(EventID::FinishStage), 1);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 6)) << "gone after his death animation";
}

// Seeded fights with a hero who shoots whatever is open, as fast as the fight allows: each ends
// with the professor dead, however the waves and hops fall.
TEST_F(ProfessorTest, SeededFightsNeverStall) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        // The list runs on through all three seeds, so it is emptied to expect exactly one death
        // per fight.
        bossDeaths.clear();
        BossProfessor& boss = Fight();
        const engine::Ref<BossProfessor> alive(boss);
        int waves = 0;
        bool spawning = false;
        // The reference is asked before it is used, because his object may already be gone. The
        // frame limit ends a fight that never would.
        for (int frame = 0; frame < 60 * 240 && alive && !alive->isDead; ++frame) {
            Frames(1);
            // The hero acts only in every 30th frame, and on a satellite only in every 120th, so
            // the fight has time to go through its phases.
            if (frame % 30) continue;
            BossProfessor& b = *alive;
            // Adds 1 only where spawning has begun since the last look, so a wave seen at two
            // looks in a row counts once.
            waves += b.isSpawningMinions && !spawning;
            spawning = b.isSpawningMinions;
            for (BaseEnemy* m : Minions(b))
                if (!m->isDead) Kill(*m);
            if (auto up = std::find_if(b.satellites.begin(), b.satellites.end(),
                                       [](const auto& s) { return s->IsUp(); });
                up != b.satellites.end() && frame % 120 == 0)
                ShootDown(**up);
            // Shots at him wait until the ring is gone and the shield is off, so he loses health
            // only after each wave or pulse has opened him.
            if (b.numberSatelliteActive == 0 && !b.isImmortal)
                b.TakeDamage(AttackData(shooter, 45));
        }
        EXPECT_EQ(bossDeaths, std::vector<int>{kProfessor});
        EXPECT_GE(waves, 1) << "the fight went through its reinforcements";
        // Time for his death animation to end and his object to go before the next seed brings in
        // another professor.
        Seconds(5);
    }
}

}  // namespace
}  // namespace enemies_test
