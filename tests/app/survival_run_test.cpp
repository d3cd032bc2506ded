/*
 * Plays survival runs in a headless game and checks their waves, scores, endings and arenas. The
 * fixture loads a run as far as the rules panel and records event ids; wave and scoring tests then
 * call StartRun, move on with IntoWave and ClearWave, and read the outcome from the mode
 * controller, the HUD, GameData and the recorded events. StartRun has to come before IntoWave,
 * which waits for a countdown that the panel's START sets off. Game time passes as a test runs
 * frames or seconds, so checks can sit close to a timed moment. The autoplay test at the end
 * builds its own game and lets the bot play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/headless_game.h"
#include "enemies/base_enemy.h"
#include "enemies/boss_monkey_spike_trap.h"
#include "enemies/boss_type.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "modes/game_controller.h"
#include "modes/hud_pause.h"
#include "modes/hud_save_me.h"
#include "modes/survival/hud_survival_result.h"
#include "modes/survival/survival_enemy_groups.h"
#include "modes/survival/survival_mode_controller.h"
#include "modes/survival/survival_rules.h"
#include "modes/survival/ui_mode_survival.h"
#include "modes/ui_controller.h"
#include "stage/stage_spawning.h"
#include "stage/survival/arena_templates.h"
#include "stage/survival/map_survival.h"
#include "stage/survival/spawn_locations.h"
#include "stage/tiled_map_builder.h"
#include "support/event_recording.h"
#include "support/sdl_events.h"
#include "units/attack_data.h"

namespace {

using app_test::HeadlessGame;
using framework::EventID;

// A survival run as `brindle --headless --survival` plays it, started by a real Return key on
// the rules panel; the events of the run are counted.
class SurvivalRunTest : public ::testing::Test {
  protected:
    // The fixed seed makes a run repeatable, and the last argument leaves autoplay off, so the
    // hero acts on the test's input alone.
    explicit SurvivalRunTest(uint64_t seed = 7) : game(app_test::SurvivalRun{}, seed, false) {}

    // The scene needs some frames to load, hence the bounded wait for the mode controller. The
    // listener hangs on a component of the active scene but writes into the fixture's vector, so
    // counts can still be read once that scene is gone. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(game.started);
        for (int i = 0; i < 120 && !Mode(); ++i) game.engine().RunFrames(1);
        ASSERT_NE(Mode(), nullptr) << "the run never reached the arena";
        auto& owner = game.engine().ActiveScene().CreateObject("Event Counter");
        testing_support::ListenToEach<EventID::CompleteWave, EventID::CompleteSurvivalWave5,
                                      EventID::CompleteSurvivalSession, EventID::GameEnd,
                                      EventID::UnitDie>(
            &owner.AddComponent<engine::Component>(),
            [this](EventID id, const auto&...) { events.push_back(id); });
    }

    // Looked up afresh on each call because loading a scene brings a new controller. The result is
    // null while no game controller exists or when its mode controller is of another class, so
    // wait loops can poll it. The local `game` hides the fixture's member of the same name.
    SurvivalModeController* Mode() const {
        const GameController* game = GameController::TryInstance();
        return game ? dynamic_cast<SurvivalModeController*>(game->survivalModeController())
                    : nullptr;
    }
    UIController* Hud() const { return UIController::TryInstance(); }
    BaseUnit* Hero() const { return GameController::Instance()->Player(); }
    int Count(EventID id) const {
        return static_cast<int>(std::count(events.begin(), events.end(), id));
    }

    // Return on the rules panel (its START is selected); the hero comes in and the countdown
    // begins.
    void StartRun(bool immortalHero = true) {
        game.Seconds(0.6);
        // Down and up go in as two events with frames after each, so the game steps once with the
        // key held and again with it released.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            game.Route(testing_support::KeyEvent(type, SDL_SCANCODE_RETURN, SDLK_RETURN));
            game.engine().RunFrames(2);
        }
        ASSERT_NE(Hero(), nullptr) << "the rules panel did not start the run";
        // This has to wait until the hero exists. An immortal hero keeps enemy fire from ending
        // the run in tests that are about waves or scores.
        Hero()->isImmortal = immortalHero;
    }
    // Past the countdown into wave n's first `seconds`.
    void IntoWave(int wave, double seconds) {
        // At 60 frames a second the limit is two minutes. The loop stops on the frame the wave
        // number arrives, so `seconds` count from the start of the wave, or from now if that wave
        // is already running. A number beyond `wave` also stops the loop and then fails the check.
        for (int i = 0; i < 60 * 120 && Mode()->numberWave < wave; ++i) game.engine().RunFrames(1);
        ASSERT_EQ(Mode()->numberWave, wave);
        game.Seconds(seconds);
    }
    // Returns a separate list, so callers can kill the enemies without walking Units() at the same
    // time. Dead units and those inactive in the hierarchy are left out; a unit still waiting for
    // a place to spawn is not counted as living.
    std::vector<BaseEnemy*> LivingEnemies() const {
        std::vector<BaseEnemy*> out;
        for (BaseUnit* unit : GameController::Instance()->Units())
            if (auto* e = dynamic_cast<BaseEnemy*>(unit);
                e && !e->isDead && e->gameObject().ActiveInHierarchy())
                out.push_back(e);
        return out;
    }
    // Clears immortality first so the damage can land, and names the hero as the attacker. The
    // damage is far above what a unit is expected to survive, so one call is enough.
    void Kill(BaseUnit& unit) {
        unit.isImmortal = false;
        unit.TakeDamage(AttackData(Hero(), 1e7f));
    }
    // Kills whatever stands in the arena until the wave completes (or `seconds` pass).
    void ClearWave(double seconds) {
        // The count is compared with its value on entry, so this works for later waves too.
        // Killing is repeated every quarter second because packs arrive during the wave: 90
        // seconds allow 360 rounds. Running out of time is no failure here; callers check the
        // count themselves.
        const int before = Count(EventID::CompleteWave);
        for (int i = 0; i < seconds * 4 && Count(EventID::CompleteWave) == before; ++i) {
            for (BaseEnemy* e : LivingEnemies()) Kill(*e);
            game.Seconds(0.25);
        }
    }
    // Works on the locations' game objects, so the units in the arena are untouched while the ways
    // in are shut or opened.
    void DisableLocations(bool disabled) {
        for (const auto& ref : Mode()->Map()->locations)
            if (BaseSpawnLocation* l = ref.Get()) l->gameObject().SetActive(!disabled);
    }

    HeadlessGame game;
    // Ids in the order they were posted, repeats included, so Count can tell one announcement from
    // two.
    std::vector<EventID> events;
};

TEST_F(SurvivalRunTest, TheRulesPanelStartsTheRunAndEachWaveFollowsItsNumber) {
    const UIController& ui = *Hud();
    game.Seconds(0.2);
    ASSERT_TRUE(ui.hudSurvivalGuide->ActiveInHierarchy());
    ASSERT_NE(Mode()->Map(), nullptr);
    EXPECT_GE(Mode()->Map()->locations.size(), 6u);
    StartRun();
    EXPECT_FALSE(ui.hudSurvivalGuide->ActiveInHierarchy());
    const UIModeSurvival* hud = game.engine().ActiveScene().FindObjectOfType<UIModeSurvival>(true);
    ASSERT_NE(hud, nullptr);
    game.Seconds(0.5);
    EXPECT_EQ(hud->textNotice->GetText(), "NEXT WAVE IN: 3");
    IntoWave(1, 0.1);
    EXPECT_EQ(hud->textWave->GetText(), "WAVE 1");
    EXPECT_FALSE(hud->textNotice->gameObject().ActiveSelf());

    struct Case {
        int wave, minUnits, maxUnits, minLevel, maxLevel;
    };
    for (const Case& c : {Case{1, 10, 12, 1, 2}, Case{4, 13, 16, 2, 3}, Case{15, 24, 29, 7, 8},
                          Case{40, 49, 59, 20, 20}}) {
        SCOPED_TRACE(c.wave);
        // StartNextWave moves on from the current number, so the number is set one short: for wave
        // 4 it becomes 3, and the call then builds wave 4 with 13 to 16 units of levels 2 to 3.
        // This spares playing through the waves between.
        Mode()->numberWave = c.wave - 1;
        Mode()->StartNextWave();
        const SurvivalWaveData& w = Mode()->currentWaveData;
        EXPECT_EQ(w.waveId, c.wave);
        EXPECT_GE(w.numberUnits, c.minUnits);
        EXPECT_LE(w.numberUnits, c.maxUnits);
        EXPECT_EQ(w.minLevelUnit, c.minLevel);
        EXPECT_EQ(w.maxLevelUnit, c.maxLevel);
        // The list may be shorter than the planned number but not longer. The wave's enemy total
        // leaves Bombers out: a list of 12 kinds with 2 Bombers gives a total of 10.
        EXPECT_LE(static_cast<int>(w.units.size()), w.numberUnits);
        for (int kind : w.units) EXPECT_TRUE(Mode()->HasEnemyKind(kind)) << kind;
        EXPECT_EQ(Mode()->totalEnemiesInWave,
                  std::count_if(w.units.begin(), w.units.end(),
                                [](int k) { return k != EnemyId::Bomber; }));
    }
}

// Samples the release counter half a second before and after the first two moments, and half a
// second after the third, so a pack that comes early or late shows up.
TEST_F(SurvivalRunTest, PacksAreReleasedOneTenAndTwentySecondsIntoTheWave) {
    StartRun();
    IntoWave(1, 0.5);
    SurvivalModeController& mode = *Mode();
    const int units = static_cast<int>(mode.currentWaveData.units.size());
    // Pack sizes come from the planned number, while the list of units can be shorter, hence the
    // std::min below: with packs of 4 and 4 but a list of 7, the second check expects 7 and not 8.
    const SurvivalRules::Thirds packs = SurvivalRules::PackSizes(mode.currentWaveData.numberUnits);
    EXPECT_EQ(mode.unitsReleased, 0);
    game.Seconds(1);  // 1.5 s
    EXPECT_EQ(mode.unitsReleased, std::min(units, packs.first));
    game.Seconds(8);  // 9.5 s
    EXPECT_EQ(mode.unitsReleased, std::min(units, packs.first));
    game.Seconds(1);  // 10.5 s
    EXPECT_EQ(mode.unitsReleased, std::min(units, packs.first + packs.second));
    game.Seconds(10);  // 20.5 s
    EXPECT_EQ(mode.unitsReleased, units);
    EXPECT_FALSE(LivingEnemies().empty());
}

TEST_F(SurvivalRunTest, KillsScoreByTheirKindsClassAndLevel) {
    StartRun();
    SurvivalModeController& mode = *Mode();
    struct Case {
        int kind, level, score;
        // A pointer to member lets each row name the kill counter it should raise, so one loop
        // covers soldiers, vehicles and bosses.
        int SurvivalModeController::*kills;
    };
    // Base scores of the shipped table; a half goes to the even neighbour (7.5 → 8, 12.5 → 12).
    const Case cases[] = {
        {EnemyId::Rifle, 3, 15, &SurvivalModeController::soldierKill},
        {EnemyId::Grenade, 1, 8, &SurvivalModeController::soldierKill},
        {EnemyId::Monkey, 1, 12, &SurvivalModeController::soldierKill},
        {EnemyId::Tank, 2, 60, &SurvivalModeController::vehicleKill},
        {EnemyId::Bomber, 1, 20, &SurvivalModeController::vehicleKill},
        {static_cast<int>(BossType::Megatank), 1, 175, &SurvivalModeController::bossKill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Both values are read before the kill because score and counters carry over from row to
        // row; the checks compare the differences.
        const int total = mode.totalScore, kills = mode.*c.kills;
        BaseEnemy* enemy = StageSpawning::SpawnEnemy(c.kind, c.level, {30, 4});
        ASSERT_NE(enemy, nullptr);
        mode.AddUnit(*enemy);
        Kill(*enemy);
        EXPECT_EQ(mode.totalScore - total, c.score);
        EXPECT_EQ(mode.*c.kills, kills + 1);
        game.Seconds(0.2);
    }
    // No wave has been cleared yet, so there is no time or combo bonus and the kill score is the
    // whole total: 35 for soldiers, 80 for vehicles and 175 for the boss make the 290 on the HUD.
    EXPECT_EQ(mode.KillScore(), mode.totalScore);
    EXPECT_EQ(mode.soldierScore, 15 + 8 + 12);
    EXPECT_EQ(mode.vehicleScore, 60 + 20);
    EXPECT_EQ(mode.bossScore, 175);
    const UIModeSurvival* hud = game.engine().ActiveScene().FindObjectOfType<UIModeSurvival>(true);
    EXPECT_EQ(hud->textScore->GetText(), "290");
}

TEST_F(SurvivalRunTest, AClearedWaveAddsItsTimeAndComboBonusOnceEvenForLateKills) {
    StartRun();
    IntoWave(1, 2);
    // Two combos of different length in one wave: the bonus expected below is 6, the longer one,
    // and neither their sum of 10 nor the later 4.
    framework::PostEvent<EventID::GetComboKill>(6);
    framework::PostEvent<EventID::GetComboKill>(4);
    ClearWave(90);
    SurvivalModeController& mode = *Mode();
    ASSERT_EQ(Count(EventID::CompleteWave), 1);
    ASSERT_TRUE(mode.isPreparingNextWave);
    EXPECT_GE(mode.timerPerWave, 20);  // the last pack came at 20 s
    // Three points for each second left of sixty: a wave cleared at 22 gives 3 * 38 = 114, and one
    // that takes 60 or longer gives 0, not a negative score.
    EXPECT_EQ(mode.timeScore, 3 * std::clamp(60 - mode.timerPerWave, 0, 60));
    EXPECT_EQ(mode.comboScore, 6);
    EXPECT_EQ(mode.totalScore, mode.KillScore() + mode.timeScore + 6);

    // A kill while the next wave is prepared scores, but completes nothing again.
    const int total = mode.totalScore, killScore = mode.KillScore(), timeScore = mode.timeScore;
    BaseEnemy* late = StageSpawning::SpawnEnemy(EnemyId::Rifle, 2, {30, 4});
    ASSERT_NE(late, nullptr);
    mode.AddUnit(*late);
    Kill(*late);
    // Posted by hand on top of whatever the HUD's own label sends, so the end of the label may be
    // announced twice.
    framework::PostEvent<EventID::LabelWaveAnimateComplete>();
    game.Seconds(0.5);
    // A level 2 Rifle is worth 10. The total has to grow by exactly what the kill score grows,
    // which shows that neither bonus is paid a second time.
    EXPECT_GE(mode.KillScore() - killScore, 10);
    EXPECT_EQ(mode.totalScore - total, mode.KillScore() - killScore);
    EXPECT_EQ(mode.timeScore, timeScore);
    EXPECT_EQ(Count(EventID::CompleteWave), 1);
    // The next wave comes once, whatever announced the label's end.
    IntoWave(2, 0.5);
    // Four more seconds give a doubled announcement time to start a further wave; the number has
    // to stay at 2.
    game.Seconds(4);
    EXPECT_EQ(mode.numberWave, 2);
}

TEST_F(SurvivalRunTest, AUnitNoLocationCanTakeIsQueuedAgainThenLeftOutSoTheWaveEnds) {
    StartRun();
    DisableLocations(true);
    IntoWave(1, 1.5);
    SurvivalModeController& mode = *Mode();
    // The release counter goes up even when no location takes the unit, so with the arena shut the
    // whole first pack is both released and pending.
    const int first = mode.unitsReleased;
    ASSERT_GT(first, 0);
    EXPECT_EQ(mode.PendingUnitCount(), first);
    const int expected = mode.totalEnemiesInWave;
    // The arena opens again: the waiting units come in at the next step.
    DisableLocations(false);
    game.Seconds(1);
    EXPECT_EQ(mode.PendingUnitCount(), 0);
    // An unchanged total means the waiting units were brought in and not given up, since giving
    // one up lowers the total.
    EXPECT_EQ(mode.totalEnemiesInWave, expected);
    game.Seconds(5);
    EXPECT_GT(mode.ActiveUnitCount(), 0);

    // Nowhere to go for good: the wave stops waiting for them and still completes.
    ClearWave(90);
    ASSERT_EQ(Count(EventID::CompleteWave), 1);
    // Wave 1 is over and wave 2 has released nothing yet, so no unit of wave 2 finds a way in.
    DisableLocations(true);
    // At 25 seconds the last pack is still being retried and the wave stays open. The next check,
    // at 31 seconds, lies past the point where it is given up, so the two checks enclose that
    // moment.
    IntoWave(2, 25);
    EXPECT_GT(mode.PendingUnitCount(), 0);
    EXPECT_EQ(Count(EventID::CompleteWave), 1);
    // The last pack came at 20 s; ten steps later it is given up and the wave is over.
    game.Seconds(6);
    EXPECT_EQ(mode.PendingUnitCount(), 0);
    EXPECT_EQ(mode.totalEnemiesInWave, 0);
    EXPECT_EQ(Count(EventID::CompleteWave), 2);
}

TEST_F(SurvivalRunTest, TheFirstDeathEndsTheRunAndPaysOutTheScore) {
    StartRun(/*immortalHero=*/false);
    SurvivalModeController& mode = *Mode();
    // Taken before anything scores, so that the payout can be checked as a difference, whatever
    // the profile already holds.
    const int coins = GameData::playerResources->coin;
    const int weekly = GameData::playerTournamentData.score;
    BaseEnemy* enemy = StageSpawning::SpawnEnemy(EnemyId::Tank, 3, {30, 4});
    ASSERT_NE(enemy, nullptr);
    Kill(*enemy);
    IntoWave(1, 2);
    const int score = mode.totalScore;
    // A level 3 Tank is worth 3 * 30 = 90. Wave 1 is not cleared, so no bonus is mixed in and the
    // same 90 can be followed into coins, weekly score, last run and result panel.
    ASSERT_EQ(score, 90);
    Hero()->TakeDamage(1e7f);
    game.Seconds(5);
    ASSERT_TRUE(mode.IsEnded());
    EXPECT_EQ(Count(EventID::CompleteSurvivalSession), 1);
    EXPECT_EQ(GameData::playerResources->coin, coins + score);
    EXPECT_EQ(GameData::playerTournamentData.score, weekly + score);
    EXPECT_EQ(GameData::playerTournamentData.lastRun.score, score);
    EXPECT_EQ(GameData::playerTournamentData.lastRun.wave, 1);
    EXPECT_GT(GameData::playerTournamentData.lastRun.durationSeconds, 4);
    const auto* result = Hud()->hudSurvivalResult->GetComponent<HudSurvivalResult>();
    ASSERT_TRUE(result->IsOpen());
    EXPECT_EQ(result->totalScore->GetText(), "90");
    EXPECT_EQ(result->coinReward->GetText(), "90");
    EXPECT_EQ(result->vehicleKill->GetText(), "1");
    EXPECT_EQ(result->seasonScore->GetText(), std::to_string(weekly + score));
    EXPECT_TRUE(LivingEnemies().empty());
    EXPECT_FALSE(Hud()->panelIngameUI->ActiveSelf());
    // No second payout, no revive.
    framework::PostEvent<EventID::GameEnd>(false);
    // The extra GameEnd gets a second to take effect before coins and the revive panel are checked
    // again.
    game.Seconds(1);
    EXPECT_EQ(GameData::playerResources->coin, coins + score);
    EXPECT_FALSE(Hud()->hudSaveMe->GetComponent<HudSaveMe>()->IsOpen());
}

// Leaving from the pause panel ends the run as it stands: its score counts for the week.
TEST_F(SurvivalRunTest, LeavingFromThePausePanelKeepsTheRunsScoreForTheWeek) {
    StartRun();
    SurvivalModeController& mode = *Mode();
    const int weekly = GameData::playerTournamentData.score;
    BaseEnemy* enemy = StageSpawning::SpawnEnemy(EnemyId::Tank, 3, {30, 4});
    ASSERT_NE(enemy, nullptr);
    Kill(*enemy);
    game.Seconds(0.5);
    ASSERT_EQ(mode.totalScore, 90);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        game.Route(testing_support::KeyEvent(type, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
        game.engine().RunFrames(2);
    }
    HudPause* pause = Hud()->hudPause.Get();
    ASSERT_TRUE(pause && pause->IsOpen()) << "Escape pauses the run";
    pause->Leave();
    game.Seconds(1);
    // The outcome is read from GameData and the fixture's events, so these checks do not depend on
    // the mode controller outliving the pause panel's Leave.
    EXPECT_EQ(GameData::playerTournamentData.score, weekly + 90);
    EXPECT_EQ(GameData::playerTournamentData.lastRun.score, 90);
    EXPECT_EQ(Count(EventID::CompleteSurvivalSession), 1) << "the entry's result is sent";
}

TEST_F(SurvivalRunTest, DyingWithoutPointsLeavesTheWeekAndTheCoinsAlone) {
    StartRun(/*immortalHero=*/false);
    const int coins = GameData::playerResources->coin;
    const int weekly = GameData::playerTournamentData.score;
    Hero()->TakeDamage(1e7f);
    game.Seconds(5);
    ASSERT_TRUE(Mode()->IsEnded());
    EXPECT_EQ(GameData::playerResources->coin, coins);
    EXPECT_EQ(GameData::playerTournamentData.score, weekly);
    // A run without points is still recorded as the last run, and its session event is still sent;
    // just the rewards stay as they were.
    EXPECT_EQ(GameData::playerTournamentData.lastRun.score, 0);
    EXPECT_EQ(Count(EventID::CompleteSurvivalSession), 1);
}

TEST_F(SurvivalRunTest, TheFifthClearedWaveIsAnnouncedOnceAndSkippedWavesScoreNothing) {
    StartRun();
    UIModeSurvival* hud = game.engine().ActiveScene().FindObjectOfType<UIModeSurvival>(true);
    int kills = 0;
    for (int wave = 1; wave <= 7; ++wave) {
        SCOPED_TRACE(wave);
        IntoWave(wave, 4);
        // Counts the enemies alive when the wave is skipped. The check after the loop needs this
        // to be above zero, or a total score of 0 would prove nothing.
        kills += static_cast<int>(LivingEnemies().size());
        hud->NextWave();
        game.Seconds(0.1);
        EXPECT_EQ(Count(EventID::CompleteWave), wave);
        // The count stays 0 through wave 4, becomes 1 at wave 5 and must still be 1 after waves 6
        // and 7.
        EXPECT_EQ(Count(EventID::CompleteSurvivalWave5), wave >= 5 ? 1 : 0);
    }
    EXPECT_GT(kills, 0);
    EXPECT_EQ(Mode()->totalScore, 0);
}

}  // namespace

namespace {

// Counts by dynamic type: a location class derived from Kind counts as well, and an empty
// reference casts to null and is skipped.
template <class Kind>
int CountOf(const MapSurvival& arena) {
    return static_cast<int>(std::count_if(
        arena.locations.begin(), arena.locations.end(),
        [](const auto& ref) { return dynamic_cast<const Kind*>(ref.Get()) != nullptr; }));
}

// What a run of a tournament entry plays: its arena and its first wave.
struct EntryRun {
    std::string arena;
    std::vector<int> firstWave;
    // Compares the arena path and the kinds of the wave in their order, so the same units in
    // another order make a different run.
    bool operator==(const EntryRun&) const = default;
};

TEST_F(SurvivalRunTest, ARunOfATournamentEntryPlaysTheEntrysArenaAndWaves) {
    // Loads the gameplay scene for one entry and returns what it would play. Mode and entry seed
    // are set before LoadScene, because the arena is already chosen when the wait ends. The extra
    // draws move the shared random generator on, so two calls with one seed begin from different
    // generator states.
    const auto play = [this](uint64_t entrySeed, int drawsBefore) {
        // Whatever the game drew before, the entry's seed decides.
        for (int i = 0; i < drawsBefore; ++i) engine::Random::Bits();
        GameData::mode = GameMode::Survival;
        GameData::playerTournamentData.entrySeed = entrySeed;
        const SurvivalModeController* before = Mode();
        game.engine().Scenes().LoadScene(framework::StaticValue::SCENE_GAME_PLAY);
        // The old controller may still answer for some frames after LoadScene, so the wait goes on
        // until a different one appears and has its map.
        for (int i = 0; i < 120 && (Mode() == before || !Mode() || !Mode()->Map()); ++i)
            game.engine().RunFrames(1);
        EntryRun run;
        // A failed load returns an empty run. Two of those would compare equal, which is why the
        // caller first asserts that the arena is not empty.
        if (!Mode() || !Mode()->Map()) return run;
        run.arena = Mode()->ArenaPath();
        // However the run went meanwhile, its waves are the entry's.
        game.Seconds(0.5);
        for (int i = 0; i < drawsBefore; ++i) engine::Random::Bits();
        Mode()->StartNextWave();
        run.firstWave = Mode()->currentWaveData.units;
        return run;
    };
    const EntryRun first = play(4242, 3), again = play(4242, 17);
    ASSERT_FALSE(first.arena.empty());
    EXPECT_EQ(first, again);
    // Other entries play other runs (the arena or at least the waves differ).
    bool differs = false;
    // Once one seed has given a different run, the || skips the remaining loads.
    for (uint64_t seed : {1, 2, 3, 4}) differs = differs || !(play(seed, 0) == first);
    EXPECT_TRUE(differs);
    // GameData is static and outlives this fixture, so the seed is put back for the tests that
    // follow.
    GameData::playerTournamentData.entrySeed = 0;
}

TEST_F(SurvivalRunTest, EveryArenaBuildsCleanlyWithEveryLocationKindAndTakesEveryKind) {
    const std::vector<std::string> arenas = SurvivalArenas::TemplatePaths();
    ASSERT_GE(arenas.size(), 3u);
    for (const std::string& path : arenas) {
        SCOPED_TRACE(path);
        const auto json = engine::resources().LoadJson(path);
        ASSERT_TRUE(json);
        // Built in the running scene next to the fixture's own arena. The lookups below start from
        // this root, so they find this arena's parts and not the other's.
        engine::GameObject& root = game.engine().ActiveScene().CreateObject(path);
        // Comparing with an empty list, instead of asking for empty(), makes a failure print the
        // builder's messages.
        EXPECT_EQ(BuildTiledMap(*json, root), std::vector<std::string>{});
        const MapSurvival* arena = root.GetComponent<MapSurvival>();
        ASSERT_NE(arena, nullptr);
        EXPECT_TRUE(arena->playerSpawnPoint && arena->bossBasePoint && arena->marginLeft &&
                    arena->marginRight && arena->marginTop && arena->marginBottom);
        EXPECT_GE(CountOf<LocationGround>(*arena), 1);
        EXPECT_GE(CountOf<LocationHouse>(*arena), 1);
        EXPECT_GE(CountOf<LocationElevator>(*arena), 1);
        EXPECT_GE(CountOf<LocationHelicopter>(*arena), 1);
        EXPECT_GE(CountOf<LocationBombardier>(*arena), 1);
        EXPECT_GE(CountOf<LocationParachutist>(*arena), 1);
        // Every kind the groups list, built yet or not, has somewhere to come in.
        for (const auto& group : SurvivalEnemyGroups::Authored())
            for (int kind : group)
                EXPECT_FALSE(arena->GetLocationCanSpawnUnit(kind).empty()) << kind;
        // The monkey boss's own trap and its minions' points, with every point they name.
        const auto* trap = root.GetComponentInChildren<BossMonkeySpikeTrap>();
        ASSERT_NE(trap, nullptr);
        EXPECT_TRUE(trap->mostLeftPoint && trap->mostRightPoint);
        const auto* minions = root.GetComponentInChildren<BossMonkeyMinionPoints>();
        ASSERT_NE(minions, nullptr);
        EXPECT_TRUE(minions->minionSpawnPoint && minions->minionMostLeftPoint &&
                    minions->minionMostRightPoint);
        // Removes the arena before the next one is built, so they do not pile up in the scene.
        game.engine().ActiveScene().Destroy(root);
    }
}

}  // namespace

namespace {

// Stands outside the fixture because it needs autoplay and the bot's gear, and it judges the run
// by its report instead of by counted events.
TEST(SurvivalAutoplayTest, TheBotPlaysWavesUntilItFallsAndTheReportAddsUpTheScore) {
    HeadlessGame game(app_test::SurvivalRun{}, 12, /*autoplay=*/true, /*botGear=*/true);
    ASSERT_TRUE(game.started);
    for (int i = 0; i < 600 && !GameController::TryInstance(); ++i) game.engine().RunFrames(1);
    ASSERT_TRUE(GameData::playerResources);
    // Read as soon as the game controller exists, before the bot has earned anything, so the coin
    // check at the end covers the whole run.
    const int coins = GameData::playerResources->coin;
    // Each round is one second of game time, so 3600 rounds give the bot an hour. The loop
    // normally ends earlier, when the finished run asks the engine to quit.
    for (int i = 0; i < 60 * 60 && !game.engine().QuitRequested(); ++i) game.Seconds(1);
    ASSERT_TRUE(game.engine().QuitRequested()) << "the run did not end within an hour of play";
    const auto report = app::AutoplaySession::Report(game.engine(), game.options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->mode, "survival");
    EXPECT_EQ(report->result, "lose");
    EXPECT_GE(report->wave, 2) << "the bot should clear a wave with the first map's gear";
    EXPECT_GT(report->score, 0);
    EXPECT_EQ(
        report->scoreParts.kills + report->scoreParts.timeBonus + report->scoreParts.comboBonus,
        report->score);
    // A time bonus above zero means that at least one wave was cleared in under sixty seconds.
    EXPECT_GT(report->scoreParts.timeBonus, 0);
    // The score is the run's only pay: pick-ups of coins add nothing in survival.
    EXPECT_EQ(report->coin, coins + report->score);
    EXPECT_EQ(GameData::playerTournamentData.lastRun.score, report->score);
    EXPECT_EQ(GameData::playerTournamentData.lastRun.wave, report->wave);
}

}  // namespace
