/*
 * Checks how the game controller settles on a mode, keeps its registry of units, resolves
 * colliders to units and reacts when the application goes to the background. The mode field of the
 * fixture decides which mode controller is kept, and Spawn registers units that leave the registry
 * when they are deactivated. The background tests combine the paused and started flags, the
 * camera's slow-motion flag and the TimeScale requests, then read the pause panel and the engine's
 * time scale.
 */
#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "framework/time_scale.h"
#include "modes/campaign_adverts.h"
#include "modes_test_support.h"

namespace {

using modes_test::GamePlaySceneTest;
using unit_test::TestUnit;

class GameControllerTest : public GamePlaySceneTest {
  protected:
    // A registered unit whose deactivation unregisters it, as the stage's units do.
    TestUnit& Spawn(const std::string& name, const std::string& tag) {
        TestUnit& unit = MakeUnit(name);
        unit.gameObject().SetTag(tag);
        // The removal happens inside the unit's own deactivation, so DeactiveEnemies has to cope
        // with a registry that shrinks while it works through it.
        unit.onDeactive = [this](TestUnit& u) { controller->RemoveUnit(u.gameObject()); };
        controller->AddUnit(unit.gameObject(), unit);
        return unit;
    }
};

class SurvivalGameControllerTest : public GameControllerTest {
  protected:
    // Google Test runs the constructor before SetUp, so the mode is already chosen when the scene
    // is prepared there.
    SurvivalGameControllerTest() { mode = GameMode::Survival; }
};

TEST_F(GameControllerTest, CampaignKeepsTheCampaignControllerOnly) {
    EXPECT_EQ(controller->modeController(), campaign);
    EXPECT_EQ(campaign->inits, 1);
    EXPECT_EQ(controller->campaignModeController(), campaign);
    EXPECT_EQ(controller->survivalModeController(), nullptr);
    EXPECT_EQ(controller->GetEnemyTemplate(3), "Enemy/enemy_3");
    // The pointer to the unused mode is null at once, but its object is looked for only after a
    // frame has passed.
    Frames(1);
    EXPECT_EQ(scene().Find("Modes/Survival"), nullptr);
    EXPECT_NE(scene().Find("Modes/Campaign"), nullptr);
    EXPECT_TRUE(controller->IsPaused());
    EXPECT_FALSE(controller->IsGameStarted());
}

TEST_F(SurvivalGameControllerTest, SurvivalKeepsTheSurvivalControllerOnly) {
    EXPECT_EQ(controller->modeController(), survival);
    EXPECT_EQ(survival->inits, 1);
    EXPECT_EQ(campaign->inits, 0);
    EXPECT_EQ(controller->campaignModeController(), nullptr);
    EXPECT_EQ(controller->survivalModeController(), survival);
}

TEST_F(GameControllerTest, TheRegistryKeepsInsertionOrderAndForgetsWhatIsGone) {
    TestUnit& a = Spawn("A", "Enemy");
    TestUnit& b = Spawn("B", "Enemy");
    TestUnit& c = Spawn("C", "Enemy");
    TestUnit& replacement = MakeUnit("Replacement");
    controller->AddUnit(a.gameObject(), replacement);  // replaces in place
    EXPECT_EQ(controller->Units(), (std::vector<BaseUnit*>{&replacement, &b, &c}));
    EXPECT_EQ(controller->GetUnit(a.gameObject()), &replacement);

    controller->RemoveUnit(b.gameObject());
    controller->RemoveUnit(b.gameObject());  // absent: nothing
    EXPECT_EQ(controller->GetUnit(b.gameObject()), nullptr);
    EXPECT_EQ(controller->GetUnit(scene().CreateObject("Never registered")), nullptr);

    // Nobody calls RemoveUnit by hand for this one: destroying the object must be enough to get it
    // off the list by the next frame.
    scene().Destroy(c.gameObject());
    Frames(1);
    EXPECT_EQ(controller->Units(), (std::vector<BaseUnit*>{&replacement}));
}

TEST_F(GameControllerTest, CollidersDesignateUnitsByTag) {
    TestUnit& enemy = Spawn("Enemy", "Enemy");
    TestUnit& hero = Spawn("Hero", "Player");
    TestUnit& box = Spawn("Crate", "Destructible Obstacle");
    TestUnit& neutral = Spawn("Neutral", "Untagged");

    // Puts the collider on a child object with a tag of its own, so the lookup has to find the
    // unit from a part and not from the registered object.
    auto collider = [&](engine::GameObject& parent, const std::string& tag) -> engine::Collider2D& {
        auto& o = scene().CreateObject("Collider", &parent.transform());
        o.SetTag(tag);
        return o.AddComponent<engine::BoxCollider2D>();
    };
    // A body part designates the unit registered for its own object.
    auto& head = collider(enemy.gameObject(), "Enemy Body Part");
    TestUnit& headUnit = MakeUnit("Head unit");
    controller->AddUnit(head.gameObject(), headUnit);

    struct Case {
        engine::Collider2D* collider;
        BaseUnit* expected;
    };
    // An untagged part leads to the unit of its parent when that parent is an enemy or the player,
    // while the crate carries its collider itself. Neutral is registered too, but its tag is not
    // one that colliders resolve, so the result is null.
    const Case cases[] = {
        {&head, &headUnit},
        {&collider(enemy.gameObject(), "Untagged"), &enemy},
        {&collider(hero.gameObject(), "Untagged"), &hero},
        {&box.gameObject().AddComponent<engine::BoxCollider2D>(), &box},
        {&collider(neutral.gameObject(), "Untagged"), nullptr},
        // A body part that is not registered itself designates nothing.
        {&collider(enemy.gameObject(), "Enemy Body Part"), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller->GetUnit(*c.collider), c.expected) << c.collider->gameObject().Name();
}

TEST_F(GameControllerTest, DeactiveEnemiesKeepsTheHeroAndVehicles) {
    TestUnit& hero = Spawn("Hero", "Player");
    TestUnit& e1 = Spawn("E1", "Enemy");
    TestUnit& boat = Spawn("Boat", "Untagged");
    TestUnit& e2 = Spawn("E2", "Enemy");
    // A part registered under an enemy's root counts as that enemy.
    auto& turret = scene().CreateObject("Turret", &e2.transform());
    // Spawn makes an object of its own, whereas the turret must be a child of the second enemy, so
    // it is registered by hand with the same removal callback.
    TestUnit& turretUnit = turret.AddComponent<TestUnit>();
    turretUnit.onDeactive = [this](TestUnit& u) { controller->RemoveUnit(u.gameObject()); };
    controller->AddUnit(turret, turretUnit);

    controller->DeactiveEnemies();
    EXPECT_EQ(controller->Units(), (std::vector<BaseUnit*>{&hero, &boat}));
    // One deactivation for each of the two enemies and the turret. Deactivating the second enemy
    // again on behalf of its turret would make the sum four.
    EXPECT_EQ(e1.deactivations + e2.deactivations + turretUnit.deactivations, 3);
    EXPECT_EQ(hero.deactivations + boat.deactivations, 0);
}

TEST_F(GameControllerTest, SetActiveAllUnitsSparesRubberBoats) {
    TestUnit& hero = Spawn("Hero", "Player");
    TestUnit& enemy = Spawn("Enemy", "Enemy");
    TestUnit& boat = Spawn("Boat", "Untagged");
    boat.rubberBoat = true;
    controller->SetActiveAllUnits(false);
    EXPECT_FALSE(hero.Enabled());
    EXPECT_FALSE(enemy.Enabled());
    EXPECT_TRUE(boat.Enabled());
    controller->SetActiveAllUnits(true);
    EXPECT_TRUE(hero.Enabled() && enemy.Enabled());
}

TEST_F(GameControllerTest, GoingToTheBackgroundInPlayOpensThePausePanel) {
    // The first update halts the stage, so it has to pass before the flags are set; otherwise it
    // would pause the game again.
    Frames(1);
    controller->SetIsPaused(false);
    controller->SetIsGameStarted(true);
    // In a running game this flag does not keep the pause panel from opening or the clock from
    // stopping.
    camera->slowMotion = true;
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(ui->hudPause->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(ui->hudPause->stageNameId->GetText(), "STAGE 1.2 - HARD");
}

TEST_F(GameControllerTest, GoingToTheBackgroundDuringASlowMotionKeepsItSlow) {
    Frames(1);
    controller->SetIsPaused(false);
    // The game is not marked as started here. The panel stays shut and the requested 0.2 remains
    // in force.
    framework::TimeScale::Request(framework::TimeScaleReason::SlowMotion, 0.2f);
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(ui->hudPause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
}

TEST_F(GameControllerTest, ResumingWhileAVideoShowsKeepsTheGameStill) {
    Frames(1);
    controller->SetIsPaused(false);
    controller->SetIsGameStarted(true);
    std::function<void(bool)> finishVideo;
    // The hook keeps the callback instead of answering, so the video counts as showing until the
    // test calls finishVideo.
    CampaignAdverts::SetRewardedVideoHook([&](auto onResult) { finishVideo = onResult; });
    bool watched = false;
    CampaignAdverts::ShowRewardedVideo([&](bool finished) { watched = finished; });
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine.SetApplicationPaused(true);  // the window loses focus behind the video
    ASSERT_TRUE(ui->hudPause->IsOpen());
    // Resuming gives up only the pause panel's hold on the clock; the video's own hold keeps the
    // scale at 0 until its result arrives.
    ui->hudPause->Resume();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Half a second of frames shows that no later update sets the clock going behind the video.
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Calling an empty std::function would throw, so the test stops here if the hook was never
    // reached.
    ASSERT_TRUE(finishVideo);
    finishVideo(true);
    EXPECT_TRUE(watched);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The hook refers to the local finishVideo and must not outlive it.
    CampaignAdverts::SetRewardedVideoHook(nullptr);
}

TEST_F(GameControllerTest, GoingToTheBackgroundWhileHaltedChangesNothing) {
    Frames(1);  // the first update halts the stage
    // The paused flag is left as the first update set it, so the stage is started but halted:
    // leaving and returning touch neither the panel nor the scale.
    controller->SetIsGameStarted(true);
    camera->slowMotion = true;
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(ui->hudPause->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
