/*
 * Drives the in-game UI of a real gameplay scene and checks both what it shows and which events it
 * posts. Input arrives as scripted buttons, direct calls on `ui` or posted events. Frames then
 * advance the scene, and the checks read colours, sizes, texts, fill amounts and active flags back
 * from the widgets. The fixture records a chosen list of events in `posted` and their payloads in
 * `flags`, so a test must clear `posted` itself when it wants only the latest ones. Timed
 * behaviour is counted in frames at 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "modes/campaign_adverts.h"
#include "modes_test_support.h"
#include "support/event_recording.h"

namespace {

using framework::EventID;
using modes_test::GamePlaySceneTest;
using unit_test::TestUnit;

class UIControllerTest : public GamePlaySceneTest {
  protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        Frames(1);  // first updates: listeners in place
        // Only the events in this list are recorded, so an event that a test posts itself, such as
        // GameStart or GetComboKill, never turns up in `posted`. The fold below runs once per
        // payload value, and not at all for an event without one, so each listed payload has to
        // convert to bool.
        testing_support::ListenToEach<EventID::ClickButtonJump, EventID::ClickButtonShoot,
                                      EventID::ClickButtonThrowGrenade, EventID::ToggleSwitchGun,
                                      EventID::ToggleAutoFire, EventID::RamboActiveSkill,
                                      EventID::UseBoosterHP, EventID::GameEnd,
                                      EventID::TimeOutComboKill, EventID::ShowInfoBossDone>(
            listenerOwner, [this](EventID id, const auto&... flag) {
                posted.push_back(id);
                (flags.push_back(flag), ...);
            });
    }
    // Replaces the whole selection: emplace drops any earlier one before the items are moved in.
    // The UI does not react to this alone; a test must then post SelectBoosterDone or call
    // ActiveBoosters.
    void SelectBoosters(std::vector<BoosterType> boosters) {
        GameData::selectingBoosters.emplace();
        GameData::selectingBoosters->items = std::move(boosters);
    }

    std::vector<EventID> posted;
    // Not parallel to `posted`: events without a payload add nothing here. Jump, shoot down and
    // shoot up give three ids but two flags.
    std::vector<bool> flags;
};

class SurvivalUIControllerTest : public UIControllerTest {
  protected:
    // gtest constructs the fixture before it calls SetUp, so the mode is already chosen when the
    // base class builds the scene.
    SurvivalUIControllerTest() { mode = GameMode::Survival; }
};

TEST_F(UIControllerTest, TheCampaignStartShowsItsGroupAndTheBoosterPanel) {
    EXPECT_TRUE(Shown(*ui->modeCampaignUI));
    EXPECT_FALSE(Shown(*ui->modeSurvivalUI));
    EXPECT_TRUE(Shown(*ui->hudSelectBooster));
    EXPECT_FALSE(Shown(*ui->hudSurvivalGuide));
}

TEST_F(SurvivalUIControllerTest, TheSurvivalStartShowsItsGroupAndTheGuide) {
    EXPECT_FALSE(Shown(*ui->modeCampaignUI));
    EXPECT_TRUE(Shown(*ui->modeSurvivalUI));
    EXPECT_TRUE(Shown(*ui->hudSurvivalGuide));
}

// Each control is tapped on its own and must give exactly its own events, so a control that also
// fired another one would fail here.
TEST_F(UIControllerTest, ControlsPostEventsAndNeverActDirectly) {
    auto& input = engine.AddModule<engine::Input>();
    using engine::Button;
    struct Case {
        Button button;
        std::vector<EventID> expected;
    };
    const Case cases[] = {
        {Button::Jump, {EventID::ClickButtonJump}},
        {Button::Shoot, {EventID::ClickButtonShoot, EventID::ClickButtonShoot}},  // down, up
        {Button::Grenade, {EventID::ClickButtonThrowGrenade}},
        {Button::SwitchGun, {EventID::ToggleSwitchGun}},
    };
    for (const Case& c : cases) {
        posted.clear();
        input.Scripted().Tap(c.button);
        // A tap has a down and an up, and shooting posts on both, so the frames must cover the
        // whole tap before the comparison.
        Frames(3);
        EXPECT_EQ(posted, c.expected) << static_cast<int>(c.button);
    }
    // `flags` is not cleared between the cases, so this covers all four taps: only shooting
    // carries a value, true for down and then false for up.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));

    // A disabled grenade button ignores the control; a hidden in-game layer ignores them all.
    posted.clear();
    // Both halves share one check at the end. The grenade tap happens while the layer is still
    // shown, so there only the disabled button can be what stops it.
    ui->ActiveButtonGrenade(false);
    input.Scripted().Tap(Button::Grenade);
    Frames(2);
    ui->ActiveIngameUI(false);
    input.Scripted().Tap(Button::Jump);
    Frames(2);
    EXPECT_TRUE(posted.empty());
}

TEST_F(UIControllerTest, AHeldControlShowsItsButtonPressed) {
    auto& input = engine.AddModule<engine::Input>();
    ButtonActionIngame& grenade = *ui->buttonThrowGrenade;
    grenade.Enable();
    // SetButton keeps the button down until it is set again, unlike Tap, which lets the pressed
    // look be checked in between.
    input.Scripted().SetButton(engine::Button::Grenade, true);
    Frames(2);
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityPressed);
    EXPECT_FLOAT_EQ(grenade.picture->GetRectTransform()->SizeDelta().x, grenade.sizePress);
    input.Scripted().SetButton(engine::Button::Grenade, false);
    Frames(2);
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityNormal);
    // The whole hold and release gives one event, not one per frame. `posted` is left uncleared,
    // so the size of 1 at the end proves that the disabled hold added none.
    EXPECT_EQ(posted, std::vector<EventID>{EventID::ClickButtonThrowGrenade});

    // A disabled button keeps its disabled look while its key is held, and after.
    grenade.Disable();
    input.Scripted().SetButton(engine::Button::Grenade, true);
    Frames(2);
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityDisabled);
    EXPECT_FLOAT_EQ(grenade.picture->GetRectTransform()->SizeDelta().x, grenade.sizeNormal);
    input.Scripted().SetButton(engine::Button::Grenade, false);
    Frames(2);
    EXPECT_FLOAT_EQ(grenade.picture->GetColor().a, ButtonActionIngame::kOpacityDisabled);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(UIControllerTest, OneHealthBoosterShowsNoNumberAndUsingItDisablesTheButton) {
    SelectBoosters({BoosterType::Hp, BoosterType::Speed});
    // The event makes the UI read the selection. One health booster gives a total of 1 and an
    // empty label.
    framework::PostEvent<EventID::SelectBoosterDone>();
    ButtonActionIngame& button = *ui->buttonUseBoosterHP;
    EXPECT_TRUE(Shown(button.gameObject()));
    EXPECT_FALSE(button.isDisabled);
    EXPECT_EQ(ui->totalBoosterHP, 1);
    EXPECT_EQ(Text(ui->textRemainingBoosterHP), "");
    std::vector<std::string> shown;
    // Collects the names of the visible icons in the order of `activeBoosters`, so the expected
    // list depends on that order too.
    for (const auto& icon : ui->activeBoosters)
        if (icon->ActiveSelf()) shown.push_back(icon->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "4"}));

    ui->UseBoosterHP();
    EXPECT_EQ(ui->totalBoosterHP, 0);
    EXPECT_TRUE(button.isDisabled);
    EXPECT_FALSE(button.button->Interactable());
    EXPECT_FLOAT_EQ(button.picture->GetColor().a, ButtonActionIngame::kOpacityDisabled);
    EXPECT_EQ(posted, std::vector<EventID>{EventID::UseBoosterHP});
}

TEST_F(UIControllerTest, UsingABoosterCountsTheRestDown) {
    // Sets the stock directly, without a selection. Three uses take it 3, 2, 1, 0 and the label
    // through "x2" and "x1" to empty. After a use a single remaining booster does show "x1",
    // unlike a single booster at the start.
    ui->totalBoosterHP = 3;
    ui->UseBoosterHP();
    EXPECT_EQ(Text(ui->textRemainingBoosterHP), "x2");
    ui->UseBoosterHP();
    EXPECT_EQ(Text(ui->textRemainingBoosterHP), "x1");
    EXPECT_FALSE(ui->buttonUseBoosterHP->isDisabled);
    ui->UseBoosterHP();
    EXPECT_EQ(Text(ui->textRemainingBoosterHP), "");
    EXPECT_TRUE(ui->buttonUseBoosterHP->isDisabled);
    EXPECT_EQ(posted.size(), 3u);
}

TEST_F(UIControllerTest, WithoutAHealthBoosterTheButtonIsDisabled) {
    SelectBoosters({BoosterType::Damage});
    // Called directly instead of through SelectBoosterDone. Damage is a booster but not a health
    // one, so the button must end up disabled although the selection is not empty.
    ui->ActiveBoosters();
    EXPECT_TRUE(ui->buttonUseBoosterHP->isDisabled);
    EXPECT_EQ(ui->buttonUseBoosterHP->picture->Drawable(), "ui_button_off");
}

TEST_F(SurvivalUIControllerTest, SurvivalShowsOnlyTheBoosterInUse) {
    GameData::survivalUsingBooster = BoosterType::Damage;
    ui->ActiveBoosters();
    // In survival the health button's object is switched off altogether, where the campaign keeps
    // it visible and only disables it.
    EXPECT_FALSE(ui->buttonUseBoosterHP->gameObject().ActiveSelf());
    std::vector<std::string> shown;
    for (const auto& icon : ui->activeBoosters)
        if (icon->ActiveSelf()) shown.push_back(icon->Name());
    EXPECT_EQ(shown, std::vector<std::string>{"2"});
}

TEST_F(UIControllerTest, LabelsShowTheirFormats) {
    // Counts are grouped by thousands, and the grenade count has an "x" in front.
    ui->UpdateGrenadeText(1234);
    EXPECT_EQ(Text(ui->textNumberOfGrenade), "x1,234");
    ui->UpdateCoinCollectedText(12345);
    EXPECT_EQ(Text(ui->textCoinCollected), "12,345");
    ui->UpdateGameTime(5, 7);
    EXPECT_EQ(Text(ui->textGameTime), "05:07");
    // A negative time is shown as zero, so a countdown that overshoots its end does not print a
    // minus sign.
    ui->UpdateGameTime(0, -3);
    EXPECT_EQ(Text(ui->textGameTime), "00:00");

    // The first argument says whether the ammunition is infinite. When it is true the count is
    // ignored, which is why 45 is passed both times: the label gives way to the symbol.
    ui->UpdateGunTypeText(false, 45);
    EXPECT_EQ(Text(ui->textSpecialGunAmmo), "x45");
    EXPECT_TRUE(ui->textSpecialGunAmmo->gameObject().ActiveSelf());
    EXPECT_FALSE(ui->infinityAmmoSymbol->ActiveSelf());
    ui->UpdateGunTypeText(true, 45);
    EXPECT_FALSE(ui->textSpecialGunAmmo->gameObject().ActiveSelf());
    EXPECT_TRUE(ui->infinityAmmoSymbol->ActiveSelf());

    // The fill is clamped to 1, so 1.7 shows a full bar, while 0.25 passes through unchanged.
    ui->UpdatePlayerHpBar(1.7f);
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 1);
    ui->UpdatePlayerHpBar(0.25f);
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 0.25f);
}

TEST_F(UIControllerTest, TheStageStartShowsTheHeroLevelAndAFullBar) {
    // Hides the layer and lowers the bar first; otherwise the checks below could pass without
    // GameStart doing anything.
    ui->ActiveIngameUI(false);
    ui->UpdatePlayerHpBar(0.3f);
    framework::PostEvent<EventID::GameStart>();
    EXPECT_TRUE(Shown(*ui->panelIngameUI));
    EXPECT_EQ(Text(ui->textLevelRambo), "Lv: 0");  // no hero record
    EXPECT_FLOAT_EQ(ui->hpPlayer->FillAmount(), 1);
    ui->ActiveIngameUI(false);
    framework::PostEvent<EventID::ReviveByAds>();
    EXPECT_TRUE(Shown(*ui->panelIngameUI));
}

TEST_F(UIControllerTest, GrenadeCooldownDisablesTheButtonAndShowsTheCountdown) {
    // The argument means ready, not cooling: false starts the cooldown look and true ends it and
    // enables the button again.
    ui->SetCooldownButtonGrenade(false);
    EXPECT_TRUE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_TRUE(ui->imageCooldownGrenade->gameObject().ActiveSelf());
    EXPECT_TRUE(ui->textCooldownGrenade->gameObject().ActiveSelf());
    ui->SetCooldownButtonGrenade(true);
    EXPECT_FALSE(ui->buttonThrowGrenade->isDisabled);
    EXPECT_FLOAT_EQ(ui->buttonThrowGrenade->picture->GetColor().a,
                    ButtonActionIngame::kOpacityNormal);
    EXPECT_FALSE(ui->imageCooldownGrenade->gameObject().ActiveSelf());
}

TEST_F(UIControllerTest, ActionButtonsShowTheirThreeLooks) {
    ButtonActionIngame& b = *ui->buttonSwitchGun;
    auto size = [&] { return b.picture->GetRectTransform()->SizeDelta().x; };
    auto alpha = [&] { return b.picture->GetColor().a; };
    b.Enable();
    // The opacities are written as numbers here, not as the constants the other tests use, so
    // changing a constant fails this test.
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    EXPECT_FLOAT_EQ(size(), b.sizeNormal);
    b.Press();
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(size(), b.sizePress);
    b.Normal();
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    b.Disable();
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_FALSE(b.picture->RaycastTarget());
    // Press and Normal must not bring a disabled button back: the opacity stays at 0.4 and the
    // picture stays "ui_button_off".
    b.Press();
    b.Normal();
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_EQ(b.picture->Drawable(), "ui_button_off");
}

TEST_F(UIControllerTest, OnwardArrowsHideAfterThreeSeconds) {
    // False points left and true points right. After 170 frames (2.83 s) the arrow is still there;
    // after 185 (3.08 s) it is gone.
    ui->ShowArrowGo(false);
    EXPECT_TRUE(ui->arrowGoLeft->ActiveSelf());
    EXPECT_FALSE(ui->arrowGoRight->ActiveSelf());
    Frames(170);
    EXPECT_TRUE(ui->arrowGoLeft->ActiveSelf());
    Frames(15);
    EXPECT_FALSE(ui->arrowGoLeft->ActiveSelf() || ui->arrowGoRight->ActiveSelf());

    // A second arrow 2 s after the first still shows for its own 3 s.
    ui->ShowArrowGo(true);
    Frames(120);
    ui->ShowArrowGo(false);
    // By the next check 290 frames have passed since the first arrow, well beyond its 180. If its
    // timer still ran, it would have hidden the second arrow by now.
    Frames(170);
    EXPECT_TRUE(ui->arrowGoLeft->ActiveSelf());
    Frames(15);
    EXPECT_FALSE(ui->arrowGoLeft->ActiveSelf() || ui->arrowGoRight->ActiveSelf());
}

TEST_F(UIControllerTest, TheAutoFirePictureFollowsTheToggle) {
    // Auto-fire starts off, so the first toggle shows the "on" picture. Each toggle also posts its
    // event.
    ui->ToggleAutoFire();
    EXPECT_EQ(ui->btnAutoFire->Drawable(), "ui_autofire_on");
    ui->ToggleAutoFire();
    EXPECT_EQ(ui->btnAutoFire->Drawable(), "ui_autofire_off");
    EXPECT_EQ(posted, (std::vector<EventID>{EventID::ToggleAutoFire, EventID::ToggleAutoFire}));
}

TEST_F(UIControllerTest, TheSkillButtonIsUnavailableUntilASkillIsLearnt) {
    auto& input = engine.AddModule<engine::Input>();
    engine::ui::Image& skill = *ui->btnActiveSkill;
    // Clears the record, taps the skill button and returns a copy of what was posted, so each call
    // reports only its own tap.
    auto tapSkill = [&] {
        posted.clear();
        input.Scripted().Tap(engine::Button::Skill);
        Frames(3);
        return posted;
    };
    EXPECT_FLOAT_EQ(skill.FillAmount(), 0);  // no ready fill
    EXPECT_FALSE(skill.GetComponent<engine::ui::Button>()->Interactable());
    ui->EnableSkill(true);  // nothing to make ready yet
    ui->SetCooldownSkill(1);
    EXPECT_FLOAT_EQ(skill.FillAmount(), 0);
    EXPECT_TRUE(tapSkill().empty());

    // Setting an icon is what makes the skill count as learnt; from here EnableSkill takes effect,
    // which it did not above.
    ui->SetSkillIcon(5);
    ui->EnableSkill(false);
    EXPECT_TRUE(tapSkill().empty());  // cooling down
    ui->EnableSkill(true);
    EXPECT_FLOAT_EQ(skill.FillAmount(), 1);
    EXPECT_EQ(tapSkill(), std::vector<EventID>{EventID::RamboActiveSkill});
}

TEST_F(UIControllerTest, TheSkillButtonShowsItsPictureAndCooldown) {
    ui->SetSkillIcon(7);
    EXPECT_EQ(ui->btnActiveSkill->Drawable(), "Sprites/Skill Unlock/7");
    EXPECT_EQ(ui->imgSkillBackground->Drawable(), "Sprites/Skill Unlock/7");
    ui->EnableSkill(false);
    // A negative remainder is clamped to an empty fill.
    ui->SetCooldownSkill(-0.5f);
    EXPECT_FLOAT_EQ(ui->btnActiveSkill->FillAmount(), 0);
    EXPECT_FALSE(ui->btnActiveSkill->GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_TRUE(ui->textCooldownSkill->gameObject().ActiveSelf());
    ui->EnableSkill(true);
    EXPECT_FLOAT_EQ(ui->btnActiveSkill->FillAmount(), 1);
    EXPECT_FALSE(ui->textCooldownSkill->gameObject().ActiveSelf());
}

#ifndef NDEBUG
// Exists only in builds without NDEBUG. The argument travels as the payload of GameEnd, hence the
// single true in `flags`.
TEST_F(UIControllerTest, TheDeveloperEndPostsGameEnd) {
    ui->InstantEndGame(true);
    EXPECT_EQ(posted, std::vector<EventID>{EventID::GameEnd});
    EXPECT_EQ(flags, std::vector<bool>{true});
}
#endif

TEST_F(UIControllerTest, ThePausePanelPausesResumesAndLeaves) {
    HudPause& pause = *ui->hudPause;
    pause.Open();
    EXPECT_TRUE(pause.IsOpen());
    EXPECT_TRUE(pause.popupPauseCampaign->ActiveSelf());
    EXPECT_FALSE(pause.popupPauseSurvival->ActiveSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    pause.Resume();
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Leaving waits for the advertisement to close.
    std::function<void(bool)> closeAd;
    // The hook stands in for the advertisement and keeps its callback, so the test decides when it
    // closes.
    CampaignAdverts::SetInterstitialHook([&](auto onResult) { closeAd = onResult; });
    TestUnit& unit = MakeUnit("Unit");
    // The unit is a witness: it stays enabled while the advertisement is open and is disabled once
    // the player really leaves.
    controller->AddUnit(unit.gameObject(), unit);
    pause.Open();
    pause.Leave();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the advert holds the game, not the pause";
    EXPECT_TRUE(unit.Enabled());
    // Calling an empty std::function throws, so the test stops here if Leave never asked for an
    // advertisement.
    ASSERT_TRUE(closeAd);
    closeAd(false);  // skipped or watched, the player leaves
    EXPECT_FALSE(unit.Enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The hook refers to a local variable of this test, so it must be removed before that goes out
    // of scope.
    CampaignAdverts::SetInterstitialHook(nullptr);
}

TEST_F(SurvivalUIControllerTest, RetryFromThePausePanelDoesNothingInSurvival) {
    HudPause& pause = *ui->hudPause;
    bool adShown = false;
    CampaignAdverts::SetInterstitialHook([&](auto) { adShown = true; });
    pause.Open();
    EXPECT_TRUE(pause.popupPauseSurvival->ActiveSelf());
    EXPECT_EQ(pause.stageNameId->GetText(), "");
    // Retry must neither ask for an advertisement nor resume, so the time scale stays at the 0
    // that Open set.
    pause.Retry();
    EXPECT_FALSE(adShown);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    CampaignAdverts::SetInterstitialHook(nullptr);
}

TEST_F(UIControllerTest, TheBossHudShowsTheBarIconAndInformation) {
    HudBoss& boss = *ui->hudBoss;
    // Updating the health also makes the bar visible; nothing else here has shown it.
    boss.UpdateHP(0.4f);
    EXPECT_FLOAT_EQ(boss.hpBoss->FillAmount(), 0.4f);
    EXPECT_TRUE(Shown(boss.hpBoss->gameObject()));
    boss.SetIconBoss(1001);
    EXPECT_EQ(boss.iconBoss->Drawable(), "Sprites/Boss Icon/1001");
    boss.WarningBoss();
    EXPECT_TRUE(boss.warning->ActiveSelf());

    framework::PostEvent<EventID::ShowInfoBossMegatron>();
    EXPECT_TRUE(boss.infoBossMegatron->ActiveSelf());
    // Starting the fight closes the information panel and posts ShowInfoBossDone once.
    boss.StartFightingBoss();
    EXPECT_FALSE(boss.infoBossMegatron->ActiveSelf());
    EXPECT_EQ(posted, std::vector<EventID>{EventID::ShowInfoBossDone});
}

TEST_F(UIControllerTest, ComboClipsAlternateGainAndFallBackToTheMaximum) {
    const HudComboKill& combo = *ui->hudComboKill;
    struct Case {
        int combo;
        std::string clip;
        float gain;
    };
    // The gain follows parity, -15 for odd and 0 for even, while the clip follows the number up to
    // 3 and is the maximum one after that. So 7 takes the maximum clip with the odd gain.
    const Case cases[] = {{1, "sfx_combo_1", -15},
                          {2, "sfx_combo_2", 0},
                          {3, "sfx_combo_3", -15},
                          {4, "sfx_combo_max", 0},
                          {7, "sfx_combo_max", -15}};
    for (const Case& c : cases) {
        const auto [clip, gain] = combo.ClipFor(c.combo);
        EXPECT_EQ(clip, c.clip) << c.combo;
        EXPECT_EQ(gain, c.gain) << c.combo;
    }
}

TEST_F(UIControllerTest, TheComboFadesAndTimesOutAfterItsDelay) {
    HudComboKill& combo = *ui->hudComboKill;
    framework::PostEvent<EventID::GetComboKill>(3);
    EXPECT_EQ(combo.textComboKill->GetText(), "3");
    EXPECT_TRUE(combo.imageCombo->gameObject().ActiveSelf());
    Frames(60);
    // Half the opacity after 60 frames means that the fade lasts 120 frames, or 2 s.
    EXPECT_NEAR(combo.imageCombo->GetColor().a, 0.5f, 0.02f);
    // A new kill restarts the fade.
    framework::PostEvent<EventID::GetComboKill>(4);
    // 120 frames after the first kill but only 60 after the second, so a timeout here would mean
    // the fade had not restarted. The next 65 bring it to 125, just past the end, and the two
    // kills give a single timeout.
    Frames(60);
    EXPECT_TRUE(posted.empty());
    Frames(65);
    EXPECT_EQ(posted, std::vector<EventID>{EventID::TimeOutComboKill});
    EXPECT_FALSE(combo.imageCombo->gameObject().ActiveSelf());
}

}  // namespace
