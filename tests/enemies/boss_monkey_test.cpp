// Scene tests of the monkey boss on its arena: a floor, the hero standing on it, a spike trap
// above, the minions' points handed over as its trigger does, and round numbers at level 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/boss_monkey.h"
#include "enemies/boss_monkey_events.h"
#include "enemies/boss_monkey_minion.h"
#include "enemies/boss_monkey_spike_trap.h"
#include "enemies/boss_monkey_templates.h"
#include "enemies/boss_type.h"
#include "enemies/enemy_test_support.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"

namespace enemies_test {
namespace {

using framework::EventID;
using framework::PoolKind;

constexpr int kMonkey = static_cast<int>(BossType::Monkey);
constexpr const char* kMonkeyLv1 = "Scriptable Object/Boss/Boss Monkey/boss_monkey_lv1";
// The minions' numbers live in an asset of their own, so a fight needs both paths filled before
// the boss calls its first wave.
constexpr const char* kMinionLv1 =
    "Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv1";
// Home x of the boss. Fight() builds the spawn point from it (4 + 1 = 5), and the test without
// points derives its fallback limits from it, so moving it moves those expectations too.
constexpr float kBaseX = 4;

// A view whose slow motion lasts its real length, so what follows it comes after it.
class ArenaView : public engine::Component, public GameCameraView {
  public:
    // The component is the current game view from here until OnDestroy withdraws it, so no view
    // outlives the scene object that provides it.
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    ViewEdges Edges() const override { return {{-8, 0}, {8, 0}, {0, 9}, {0, -4}}; }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override {}
    // The callback is not run at once but handed to a delayed tween tied to this component. The
    // death test needs that gap to see FinalBossDie at a moment when FinishStage has not yet been
    // posted.
    void ShowSlowMotion(float seconds, std::function<void()> onEnd) override {
        engine::Tweens().DelayedCall(this, seconds, std::move(onEnd));
    }
};

// Common ground of the monkey tests. SetUp builds the arena, Fight() brings in a boss at a chosen
// health, and the tests then step the scene with Frames, Seconds or RunUntil. The two listeners
// record each rain's start and end, which is how the tests tell where in its cycle the boss is.
class MonkeyArenaTest : public EnemySceneTest {
  protected:
    // The base set-up runs first because the rest builds on its scene and its listenerOwner. The
    // two assets are in place before a test can call Fight(), which activates the boss at level 1.
    void SetUp() override {
        EnemySceneTest::SetUp();
        // Distinct numbers per tier: 3/4/5 spikes, 1/2/3 minions.
        engine::Json monkey = unit_test::StatsJson(10, 1000, 1.5f, 1);
        // The plain keys hold down to and including 65 % health, the _hp65_ keys below that down
        // to and including 35 %, and the _hp35_ keys below 35 %. A fight at 0.5 thus calls 2
        // minions and one at 0.2 calls 3. As no tier repeats a damage, speed or count of another,
        // a value read from the wrong tier shows up in the checks.
        monkey.update({{"_stoneDamage", 40},
                       {"_spikeDamage", 30},
                       {"_spikeSpeed", 6},
                       {"_spikeDelay", 0.3},
                       {"_numberSpikes", 3},
                       {"_numberMinions", 1},
                       {"_levelMinions", 1},
                       {"_hp65_stoneDamage", 50},
                       {"_hp65_spikeDamage", 35},
                       {"_hp65_spikeSpeed", 7},
                       {"_hp65_spikeDelay", 0.25},
                       {"_hp65_numberSpikes", 4},
                       {"_hp65_numberMinions", 2},
                       {"_hp35_stoneDamage", 60},
                       {"_hp35_spikeDamage", 40},
                       {"_hp35_spikeSpeed", 8},
                       {"_hp35_spikeDelay", 0.2},
                       {"_hp35_numberSpikes", 5},
                       {"_hp35_numberMinions", 3}});
        unit_test::Assets()[kMonkeyLv1] = monkey;
        unit_test::Assets()[kMinionLv1] = unit_test::StatsJson(5, 30, 3, 1);
        Floor(-60, 60);
        scene().CreateObject("View").AddComponent<ArenaView>();
        auto& trapObject = scene().CreateObject("Spike Trap");
        trap = &trapObject.AddComponent<BossMonkeySpikeTrap>();
        // The spikes come down between the two points below, x from -5 to 3 at height 4.6. Tests
        // that need a certain hit or a certain miss move the points or the hero.
        trap->spikeTemplate = BossMonkeyTemplates::kSpike;
        trap->mostLeftPoint = engine::Ref<engine::GameObject>(Point("Spike Left", {-5, 4.6f}));
        trap->mostRightPoint = engine::Ref<engine::GameObject>(Point("Spike Right", {3, 4.6f}));
        // Each start event is kept whole, so a test can compare the count, damage and speed the
        // boss asked for with its tier.
        testing_support::ListenToEach<EventID::BossMonkeySpikeTrapStart>(
            listenerOwner, [this](EventID, const DropSpikeData& d) { rains.push_back(d); });
        // Every end event counts here, whichever unit it names. Tests that post one by hand have
        // to include it in the number they wait for.
        testing_support::ListenToEach<EventID::BossMonkeySpikeTrapEnd>(
            listenerOwner, [this](EventID, const BossMonkeyNotice&) { ++rainEnds; });
        // Within reach of the stones and under the spikes' range, so a test that wants an unhurt
        // hero has to call HeroAway() first.
        PlaceHero({-3, 0});
    }
    // The asset table is not part of the scene, so the entries have to be taken out by hand or a
    // later test would find them.
    void TearDown() override {
        unit_test::Assets().erase(kMonkeyLv1);
        unit_test::Assets().erase(kMinionLv1);
        EnemySceneTest::TearDown();
    }

    // The object belongs to the scene, so the returned reference is good only as long as the scene
    // keeps it.
    engine::GameObject& Point(const char* name, Vec2 at) {
        auto& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o;
    }
    // The monkey as its trigger brings it in: base, level 1, minion points, the hero as target.
    BossMonkey& Fight(float hpPercent = 1) {
        auto* boss = dynamic_cast<BossMonkey*>(GetEnemyFromPool(kMonkey));
        EXPECT_NE(boss, nullptr);
        boss->basePosition = {kBaseX, 0};
        // Minions appear at x = 5 and take their stand between x = -2 and x = 1. The wave test
        // checks standPosition against these two limits.
        boss->SetPoints({kBaseX + 1, 0}, {-2, 0}, {1, 0});
        boss->Active(kMonkey, 1, {kBaseX, 4});
        boss->SetTarget(shooter);
        controller->AddUnit(boss->gameObject(), *boss);
        // Health is set last and written straight into the stats instead of through TakeDamage, so
        // the fight starts in the wanted tier without the boss having been hit.
        SetHp(*boss, hpPercent);
        return *boss;
    }
    static void SetHp(BaseUnit& unit, float percent) {
        unit.stats.hp = unit.stats.MaxHp() * percent;
    }
    // Reads track 0 and gives an empty string both when nothing plays and when the entry is an
    // empty animation, so callers can compare names without a null check.
    static std::string Playing(const BaseEnemy& boss) {
        auto entry = boss.skeletonAnimation->State().GetCurrent(0);
        return entry && !entry->IsEmptyAnimation() ? entry->AnimationName() : "";
    }
    std::vector<Spike*> Spikes() {
        std::vector<Spike*> out;
        for (BaseBullet* b : Bullets(PoolKind::Spike))
            if (auto* spike = dynamic_cast<Spike*>(b)) out.push_back(spike);
        return out;
    }
    // Counts only minions that are active and not dead. One still playing its death animation is
    // left out, so a test that needs it afterwards must keep its pointer from an earlier call.
    std::vector<BossMonkeyMinion*> Minions() {
        std::vector<BossMonkeyMinion*> out;
        for (auto* m : scene().FindObjectsOfType<BossMonkeyMinion>())
            if (m->gameObject().ActiveInHierarchy() && !m->isDead) out.push_back(m);
        return out;
    }
    // Looks at the collider and not at isImmortal, because it is the body that is switched off
    // while a wave is coming.
    bool BodyHittable(const BossMonkey& boss) const { return boss.bodyCollider->Enabled(); }
    // Runs the fight until the boss roars for its minions (false if it never does).
    bool UntilRoar(BossMonkey& boss, float seconds = 20) {
        // Either of the two roars counts. The condition is a plain poll of the current animation,
        // so it is met at once if the boss is already roaring.
        return RunUntil([&] { return Playing(boss) == boss.roar1 || Playing(boss) == boss.roar2; },
                        seconds);
    }
    // Keeps the hero out of the spikes' way (and of the stones'), far off to the left.
    void HeroAway() { PlaceHero({-40, 0}); }

    // Kept so that a test can move the trap's end points in the middle of a fight.
    BossMonkeySpikeTrap* trap = nullptr;
    std::vector<DropSpikeData> rains;
    int rainEnds = 0;
};

// ---- tiers -----------------------------------------------------------------------------------

TEST_F(MonkeyArenaTest, TheRainAndTheStonesFollowTheHealthTier) {
    // The pairs around each limit pin down the comparison: exactly 0.65 still gives 3 spikes and
    // 0.64 gives 4, exactly 0.35 still gives 4 and 0.34 gives 5.
    const struct {
        float hp;
        int spikes;
        float spikeDamage, speed, stoneDamage;
    } cases[] = {{0.66f, 3, 30, 6, 40},
                 {0.65f, 3, 30, 6, 40},
                 {0.64f, 4, 35, 7, 50},
                 {0.35f, 4, 35, 7, 50},
                 {0.34f, 5, 40, 8, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        rains.clear();
        // The hero is shared by all five fights and his damage adds up, so each case measures only
        // the difference from here.
        const float before = DamageTaken(*shooter);
        PlaceHero({-3, 0});
        BossMonkey& boss = Fight(c.hp);
        // The stones come before the first slam, so once a rain is recorded both have been thrown.
        // At 0.66 the hero must have lost 2 x 40 = 80, at 0.34 it is 2 x 60 = 120.
        ASSERT_TRUE(RunUntil([&] { return !rains.empty(); }, 10)) << "two stones, then a slam";
        EXPECT_EQ(rains[0].boss.Get(), &boss);
        EXPECT_EQ(rains[0].numberSpikes, c.spikes);
        EXPECT_FLOAT_EQ(rains[0].spikeDamage, c.spikeDamage);
        EXPECT_FLOAT_EQ(rains[0].spikeDropSpeed, c.speed);
        EXPECT_NEAR(DamageTaken(*shooter) - before, 2 * c.stoneDamage, 1e-3)
            << "both stones hit the hero standing still";
        // Taking the boss out does not end a rain that has begun. Without the wait, its spikes
        // could fall into the next case.
        boss.Deactive();
        Frames(120);  // the rain runs out
    }
}

// ---- the spike rain --------------------------------------------------------------------------

TEST_F(MonkeyArenaTest, ASpikeHangsOneSecondThenFallsAndTheRainEndsWhenAllAreGone) {
    HeroAway();
    // The rain is started by hand, with no boss in the scene, and the hero's unit fills the
    // sender's place. It asks for 3 spikes of damage 10 at speed 5, one every 0.4 s, which is why
    // a single spike hangs after the first frame.
    framework::PostEvent<EventID::BossMonkeySpikeTrapStart>(
        DropSpikeData{engine::Ref<BaseUnit>(shooter), 3, 10, 5, 0.4f});
    Frames(1);
    ASSERT_EQ(Spikes().size(), 1u);
    Spike* first = Spikes().front();
    const float y0 = first->transform().Position().y;
    EXPECT_NEAR(y0, 4.6f, 1e-3);
    // The two waits stand on either side of the one-second mark. At 0.95 s the spike must not have
    // moved, and at 1.15 s it must have dropped by more than 0.3. The third spike, due 0.8 s after
    // the first, is still hanging then, so the rain cannot have ended.
    Seconds(0.95f);
    EXPECT_NEAR(first->transform().Position().y, y0, 1e-3) << "still hanging";
    Seconds(0.2f);
    EXPECT_LT(first->transform().Position().y, y0 - 0.3f) << "falling";
    EXPECT_EQ(rainEnds, 0);
    ASSERT_TRUE(RunUntil([&] { return rainEnds == 1; }, 3)) << "all three broke on the floor";
    EXPECT_TRUE(Spikes().empty());
    EXPECT_FLOAT_EQ(DamageTaken(*shooter), 0);
}

TEST_F(MonkeyArenaTest, ASpikeThatHitsNothingStillGoesWithinTwoSecondsInEveryMode) {
    HeroAway();
    for (GameMode mode : {GameMode::Campaign, GameMode::Survival}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameData::mode = mode;
        rainEnds = 0;
        // Too slow to reach the floor in its lifetime.
        framework::PostEvent<EventID::BossMonkeySpikeTrapStart>(
            DropSpikeData{engine::Ref<BaseUnit>(shooter), 2, 10, 0.5f, 0.1f});
        // Even two full seconds at speed 0.5 cover only 1 of the 4.6 units down to the floor, so
        // only the lifetime can remove these spikes. The second comes 0.1 s after the first and is
        // gone by about 2.1 s, inside the limit of 2.3 s.
        ASSERT_TRUE(RunUntil([&] { return rainEnds == 1; }, 2.3f));
        EXPECT_TRUE(Spikes().empty());
    }
}

// ---- the cycle -------------------------------------------------------------------------------

// After the first rain: one stone if a spike hit the hero, else a second rain; then the roar.
TEST_F(MonkeyArenaTest, ASpikeOnTheHeroBringsOneStoneOtherwiseASecondRainThenTheMinions) {
    for (const bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        rains.clear();
        rainEnds = 0;
        HeroAway();
        BossMonkey& boss = Fight();
        // Stops at the start of the first rain, before its end decides what follows, so the hero
        // and the trap can still be arranged for the wanted outcome.
        ASSERT_TRUE(RunUntil([&] { return rains.size() == 1; }, 10));
        // Under the rain, or away from it.
        if (hit) PlaceHero({-1, 0});
        // Spikes fall at random x: let only this outcome count.
        trap->mostLeftPoint->transform().SetPosition({hit ? -1.0f : -5.0f, 4.6f});
        // With both ends at the same x the random pick has no choice: the spikes come down at -1,
        // where the hero stands, or at -5, far from him at -40.
        trap->mostRightPoint->transform().SetPosition({hit ? -1.0f : -5.0f, 4.6f});
        const float before = DamageTaken(*shooter);
        ASSERT_TRUE(RunUntil([&] { return rainEnds == 1; }, 4));
        EXPECT_EQ(DamageTaken(*shooter) > before, hit);
        // He leaves before the follow-up, so a second rain cannot hit him as well.
        HeroAway();
        // The roar is already booked when the first rain ends. The single stone or the second rain
        // still comes before it.
        EXPECT_EQ(boss.nextAction, BossMonkey::NextAction::SpawnMinions);
        ASSERT_TRUE(UntilRoar(boss, 8));
        EXPECT_EQ(rains.size(), hit ? 1u : 2u);
        // After a miss the count still shows the two opening stones. After a hit it shows only the
        // one thrown since.
        EXPECT_EQ(boss.totalStone, hit ? 1 : 2) << "one stone after a hit, none thrown since";
        boss.Deactive();
        Frames(150);
    }
}

// Minions come invisible and unhurt, run to their spot and only then can be hurt; while they
// come the boss cannot be hit; the first death after the whole wave ends that.
TEST_F(MonkeyArenaTest, TheMinionWaveShieldsTheBossUntilAMinionDiesAfterItHasFullyCome) {
    HeroAway();
    BossMonkey& boss = Fight(0.5f);  // two minions
    ASSERT_TRUE(UntilRoar(boss));
    // The roar alone does not protect the boss. His body is switched off only once the first
    // minion has appeared.
    EXPECT_TRUE(BodyHittable(boss));
    ASSERT_TRUE(RunUntil([&] { return Minions().size() == 1; }, 3));
    EXPECT_FALSE(BodyHittable(boss));
    BossMonkeyMinion* first = Minions().front();
    EXPECT_TRUE(first->isImmortal);
    EXPECT_GE(first->standPosition.x, -2);
    EXPECT_LE(first->standPosition.x, 1);
    // The flag goes up when the last minion of the wave has come, and from then on a death ends
    // the shield in the normal way. The first minion is killed only after this point.
    ASSERT_TRUE(RunUntil([&] { return boss.flagChangeStateAfterSpawn; }, 2));
    EXPECT_EQ(Minions().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !first->isImmortal; }, 5)) << "arrived";
    EXPECT_NEAR(first->transform().Position().x, first->standPosition.x, 0.05f);
    first->TakeDamage(1e6f);
    // Checked with no frame in between: the minion's death opens the body and clears the flag
    // inside the TakeDamage call. The next attack needs a few frames, hence the wait below.
    EXPECT_TRUE(BodyHittable(boss));
    EXPECT_FALSE(boss.flagChangeStateAfterSpawn);
    ASSERT_TRUE(RunUntil([&] { return boss.isReadyAttack && !boss.isImmortal; }, 1));
    // The other minion fights on; its death later changes nothing of the boss's next phase.
    ASSERT_EQ(Minions().size(), 1u);
    // The boss may go on with stones or with a slam. Only the stone case is remembered and
    // compared, to show that the second death does not start the phase over.
    const bool stones = boss.flagStone || Playing(boss) == boss.throwStone;
    Minions().front()->TakeDamage(1e6f);
    Frames(2);
    EXPECT_TRUE(boss.isReadyAttack);
    if (stones) EXPECT_TRUE(boss.flagStone || Playing(boss) == boss.throwStone);
}

TEST_F(MonkeyArenaTest, MinionsKilledBeforeTheWaveHasComeNeverLeaveTheBossWaiting) {
    HeroAway();
    BossMonkey& boss = Fight(0.2f);  // three minions, 0.5 s apart
    ASSERT_TRUE(UntilRoar(boss));
    ASSERT_TRUE(RunUntil([&] { return Minions().size() == 1; }, 3));
    // A minion cannot be hurt on its way in, so the protection is lifted by hand to let it die
    // while two of the three are still to come.
    Minions().front()->isImmortal = false;
    Minions().front()->TakeDamage(1e6f);
    EXPECT_TRUE(BodyHittable(boss)) << "at once";
    EXPECT_FALSE(boss.IsSpawningMinions()) << "the rest stay away";
    // Long enough for both missing minions, which at 0.5 s apart would have come within 1 s.
    Seconds(1.5f);
    EXPECT_TRUE(Minions().empty());
    // The moment can fall anywhere in the next attack, so each sign of one counts: being ready, a
    // raised flag, or a throw or slam already playing.
    EXPECT_TRUE(boss.isReadyAttack || boss.flagStone || boss.flagSpike ||
                Playing(boss) == boss.throwStone || Playing(boss) == boss.groundSlam);
    // With the hero away, the first cycle has two rains before the roar. A third can only come
    // from a new cycle.
    ASSERT_TRUE(RunUntil([&] { return rains.size() >= 3; }, 8)) << "the cycle goes on";
}

TEST_F(MonkeyArenaTest, TheBossIgnoresAnotherBosssTrapAndSpikeEvents) {
    HeroAway();
    BossMonkey& boss = Fight();
    ASSERT_TRUE(RunUntil([&] { return rains.size() == 1; }, 10));
    // The hero's unit serves as a sender that is certainly not this boss.
    const engine::Ref<BaseUnit> other(shooter);
    framework::PostEvent<EventID::BossMonkeySpikeHitPlayer>(BossMonkeyNotice{other});
    framework::PostEvent<EventID::BossMonkeySpikeTrapEnd>(BossMonkeyNotice{other});
    EXPECT_FALSE(boss.isSpikeHitPlayer);
    EXPECT_EQ(boss.nextAction, BossMonkey::NextAction::None) << "still waiting for its own rain";
    // The end event posted above was counted by the fixture's listener as well, so the boss's own
    // rain is the second one.
    ASSERT_TRUE(RunUntil([&] { return rainEnds == 2; }, 4));
    EXPECT_EQ(boss.nextAction, BossMonkey::NextAction::SpawnMinions);
}

// A monkey spawned without a trigger (survival) takes the map's minion points, or with none
// calls its minions from its own side, so its wave always comes.
TEST_F(MonkeyArenaTest, AMonkeyHandedNoPointsTakesTheMapsPointsOrItsOwnSide) {
    for (const bool mapPoints : {true, false}) {
        SCOPED_TRACE(mapPoints);
        HeroAway();
        // Destroyed at the end of the first pass, so that the second pass really finds no points
        // on the map.
        engine::GameObject* holder = nullptr;
        if (mapPoints) {
            holder = &scene().CreateObject("Minion Points");
            auto& points = holder->AddComponent<BossMonkeyMinionPoints>();
            points.minionSpawnPoint = engine::Ref<engine::GameObject>(Point("S", {-6, 0}));
            points.minionMostLeftPoint = engine::Ref<engine::GameObject>(Point("L", {-7, 0}));
            points.minionMostRightPoint = engine::Ref<engine::GameObject>(Point("R", {-6.5f, 0}));
        }
        // Fight() is not used here because it calls SetPoints, and this case is about a boss that
        // was handed none.
        auto* boss = dynamic_cast<BossMonkey*>(GetEnemyFromPool(kMonkey));
        ASSERT_NE(boss, nullptr);
        boss->basePosition = {kBaseX, 0};
        boss->Active(kMonkey, 1, {kBaseX, 4});
        boss->SetTarget(shooter);
        controller->AddUnit(boss->gameObject(), *boss);
        EXPECT_FALSE(boss->HasPoints());
        ASSERT_TRUE(UntilRoar(*boss));
        ASSERT_TRUE(RunUntil([&] { return Minions().size() == 1; }, 3));
        const BossMonkeyMinion& minion = *Minions().front();
        EXPECT_NEAR(minion.transform().Position().x, mapPoints ? -6 : kBaseX, 0.3f);
        // With map points the stand lies between -7 and -6.5. Without them it lies on the boss's
        // left, from 4 - kFallbackSpread to 4 - 1 = 3.
        const float x0 = mapPoints ? -7 : kBaseX - BossMonkey::kFallbackSpread;
        const float x1 = mapPoints ? -6.5f : kBaseX - 1;
        EXPECT_GE(minion.standPosition.x, x0);
        EXPECT_LE(minion.standPosition.x, x1);
        // The boss dies while his wave is still coming in, and the list is read without a frame in
        // between, so the minions must leave within this very call.
        boss->TakeDamage(1e9f);
        EXPECT_TRUE(Minions().empty()) << "a minion that came this very frame leaves with it";
        if (holder) scene().Destroy(*holder);
        Frames(300);
    }
}

// ---- death -----------------------------------------------------------------------------------

TEST_F(MonkeyArenaTest, TheFightEndsInFinalBossDieThenFinishStageAndTheMinionsLeaveOnce) {
    HeroAway();
    BossMonkey& boss = Fight(0.5f);
    ASSERT_TRUE(UntilRoar(boss));
    ASSERT_TRUE(RunUntil([&] { return boss.flagChangeStateAfterSpawn; }, 3));
    // The list is taken before the first kill, because Minions() would no longer return the dying
    // one.
    auto minions = Minions();
    ASSERT_EQ(minions.size(), 2u);
    minions[0]->isImmortal = false;
    minions[0]->TakeDamage(1e6f);  // dying: its death animation is still playing
    // The reference turns false once the boss object is destroyed, so it can be tested safely
    // after the plain reference is no longer valid.
    const engine::Ref<BaseEnemy> alive(boss);
    Seconds(0.2f);
    boss.TakeDamage(1e9f);
    EXPECT_EQ(Count(EventID::FinalBossDie), 1);
    EXPECT_EQ(Count(EventID::FinishStage), 0) << "not before the slow motion ends";
    EXPECT_FALSE(minions[1]->gameObject().ActiveSelf()) << "left with its boss";
    // Lets the view's delayed callback run, and FinishStage is posted from the end of the slow
    // motion.
    Seconds(3.6f);
    EXPECT_EQ(Count(EventID::FinishStage), 1);
    const auto at = [&](EventID id) { return std::find(events.begin(), events.end(), id); };
    EXPECT_LT(at(EventID::FinalBossDie), at(EventID::FinishStage));
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 4)) << "destroyed after its death animation";
    // Each minion went back to its pool once.
    auto* pools = framework::PoolingController::Instance();
    // Emptying the pool shows what was returned: two different objects and then nothing. A minion
    // handed back twice would appear as a repeated or a third entry.
    engine::GameObject* a = pools->Take(PoolKind::BossMonkeyMinion);
    engine::GameObject* b = pools->Take(PoolKind::BossMonkeyMinion);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pools->Take(PoolKind::BossMonkeyMinion), nullptr);
}

// ---- soak ------------------------------------------------------------------------------------

// Seeded fights with a hero who shoots whenever the boss can be hit, kills minions after random
// delays and wanders: every fight ends in the boss's death, and no phase ever stalls.
TEST_F(MonkeyArenaTest, SeededFightsAlwaysEndAndNeverStall) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before anything else in the pass makes the hero's steps and the minions' deaths
        // repeat for a given seed.
        engine::Random::Seed(seed);
        PlaceHero({-3, 0});
        BossMonkey& boss = Fight();
        const engine::Ref<BaseEnemy> alive(boss);
        float lastChange = engine::Time::time();
        std::string last;
        bool ended = false;
        // The frame limit only keeps a fight without an end from hanging the test. Standing still
        // is caught earlier, by the 12 s limit on one animation name.
        for (int frame = 0; frame < 60 * 120 && !ended; ++frame) {
            Frames(1);
            // The reference is asked first, because the boss must not be read once his object is
            // gone.
            if (!alive || boss.isDead) {
                ended = true;
                break;
            }
            const std::string now = Playing(boss);
            if (now != last) last = now, lastChange = engine::Time::time();
            ASSERT_LT(engine::Time::time() - lastChange, 12) << "stalled in " << last;
            if (frame % 20 == 0) PlaceHero({engine::Random::Range(-6.0f, 1.0f), 0});
            if (frame % 30 == 0 && BodyHittable(boss)) boss.TakeDamage(AttackData(shooter, 25));
            // One value in 91 lets a minion die, so each lives a different time after it has
            // arrived. Minions() returns a fresh list, so killing during the loop does not disturb
            // it.
            for (BossMonkeyMinion* m : Minions())
                if (!m->isImmortal && engine::Random::RangeInclusive(0, 90) == 0)
                    m->TakeDamage(1e6f);
        }
        EXPECT_TRUE(ended) << "the boss died";
        // Gives the dead boss and his minions time to leave before the next seed starts in the
        // same scene.
        Frames(300);
    }
}

}  // namespace
}  // namespace enemies_test
