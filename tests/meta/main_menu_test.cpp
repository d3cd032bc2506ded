// The menu scene as a player meets it: the main panel, the campaign map with its stages and
// star boxes, the stage sheet, the back key, the hand-over to and from "GamePlay", the header.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/menu_navigation.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/resources/resources.h"
#include "engine/storage/prefs_store.h"
#include "engine/text/iso8601.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/event_dispatcher.h"
#include "framework/instant_loading.h"
#include "meta/game_scene_fixture.h"
#include "meta/hud_select_booster.h"
#include "meta/menu/header.h"
#include "meta/menu/main_menu.h"
#include "meta/menu/map_chooser.h"
#include "meta/menu/stage_information.h"
#include "meta/menu/stage_offer.h"
#include "meta/menu/stamina_refill.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "meta/quests/quests_controller.h"
#include "meta/shop/shop_controller.h"
#include "meta/upgrade/upgrade_colors.h"
#include "meta/upgrade/upgrade_skill_controller.h"
#include "meta/upgrade/upgrade_soldier_controller.h"
#include "meta/upgrade/upgrade_weapon_controller.h"
#include "modes/ui_controller.h"
#include "support/sdl_events.h"

namespace meta_test {
namespace {

using framework::EventID;

// Fixture that drives the menu through the real input route. Key, pad and mouse events are built
// as SDL events and handed to wiring->route, so the tests cover routing, focus and button handling
// as well as the menu's own methods. The helpers run frames after what they send or load, because
// the interface reacts as frames pass.
class MainMenuTest : public GameSceneTest {
  protected:
    void SetUp() override {
        // The two navigation requests are static and outlive a test. A value left by an earlier
        // test would make the next menu open on another panel or with a stage sheet.
        MenuNavigation::mainMenu = MainMenuNavigation::None;
        MenuNavigation::worldMap = WorldMapNavigation::None;
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path()));
        StartGame();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a game
        // that did not reach the login scene.
        ASSERT_TRUE(RunUntilScene("Login", 5));
    }
    // Loads the menu scene anew on each call, so a test that calls it again must take the returned
    // reference and drop the old one. The extra frames let the new scene settle before it is read.
    // EXPECT is used since gtest's fatal assertions work in functions returning void.
    MainMenu& OpenMenu() {
        engine.Scenes().LoadScene("Menu");
        EXPECT_TRUE(RunUntilScene("Menu", 3));
        engine.RunFrames(2);
        return *MainMenu::instance();
    }
    // The flags are indexed by difficulty: Normal, Hard, Crazy. The default marks Normal alone,
    // which is worth one star. A second call for the same stage replaces its flags instead of
    // merging them. It writes straight to the player's record, so tests call it before OpenMap
    // when the map has to show the result.
    void Complete(const std::string& stage, std::vector<bool> flags = {true, false, false}) {
        GameData::playerCampaignStageProgress->items.InsertOrAssign(stage, std::move(flags));
    }
    // Opens the campaign the way the menu does and runs one frame so the map's state and focus are
    // in place before a test looks at them.
    MapChooser& OpenMap() {
        MainMenu& menu = OpenMenu();
        menu.ShowCampaign();
        engine.RunFrames(1);
        return *menu.Map();
    }
    // Down and up go out in separate frames, so the interface sees a press and then a release, as
    // with a real key, and not both at once.
    void Press(SDL_Scancode code, SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            wiring->route(testing_support::KeyEvent(type, code, sym));
            engine.RunFrames(1);
        }
    }
    void Escape() { Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
    void Enter() { Press(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    // The gamepad counterpart of Press. The event is value-initialized, which leaves the fields
    // not set here at zero, and the button enum is narrowed to the Uint8 that SDL's event struct
    // holds.
    void Pad(SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = 3;
            e.cbutton.button = static_cast<Uint8>(button);
            wiring->route(e);
            engine.RunFrames(1);
        }
    }
    // Can be null when nothing has the focus, so tests that dereference it assert on it first.
    engine::ui::Selectable* Focused() { return wiring->ui.Selected(); }

    // Optional because it can be built only in SetUp, once the inherited engine and data directory
    // exist. As a member of the derived class it is also destroyed before the members of
    // GameSceneTest.
    std::optional<app::InterfaceWiring> wiring;
};

TEST_F(MainMenuTest, ANewPlayerSeesMapOneWithOnlyTheFirstStageOpen) {
    MapChooser& map = OpenMap();
    // Map indices count from 0 while stage ids count maps from 1: index 0 holds the stages "1.x"
    // and index 1 the stages "2.x".
    EXPECT_EQ(map.currentMapIndex, 0);
    EXPECT_TRUE(map.IsOverviewShown(0));
    EXPECT_FALSE(map.IsOverviewShown(1));
    EXPECT_EQ(map.ActivePageDot(), 0);
    EXPECT_TRUE(map.IsNextShown());
    EXPECT_FALSE(map.IsPreviousShown());
    EXPECT_EQ(map.CurrentStars(), 0);
    // A stage gives one star per difficulty, hence the factor of three. The star box test fills
    // eight stages of this map for 24 stars.
    EXPECT_EQ(map.MaximumStars(), 3 * MapUtils::GetNumberOfStage(MapType::Map_1_Desert));
    StageButton* first = map.FindStage("1.1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isLock);
    EXPECT_TRUE(first->IsFocusShown());
    EXPECT_EQ(first->StarsLit(), 0);
    EXPECT_EQ(Focused(), first->GetButton()) << "keyboard and gamepad start on it";
    // The samples cover the next stage, a later one on the same map, the first of the following
    // map and one on the third map, so a lock rule that looks at a single map would be caught.
    for (const char* id : {"1.2", "1.8", "2.1", "3.8"}) {
        EXPECT_TRUE(map.FindStage(id)->isLock) << id;
        EXPECT_FALSE(map.FindStage(id)->IsFocusShown()) << id;
    }
    for (const auto& box : map.Boxes()) EXPECT_EQ(box->Animation(), CampaignBoxReward::kNormal);
    // Only stages with a layout are offered, whichever those are in this build.
    for (const auto& stage : *GameData::staticCampaignStageData)
        EXPECT_EQ(
            map.FindStage(stage.stageNameId)->isOffered,
            engine::resources().Exists("Map/" + stage.stageNameId, engine::ResourceKind::Text))
            << stage.stageNameId;

    // A locked stage posts nothing; an open one opens its sheet.
    int clicks = 0;
    // The counter is read right after SelectStage with no frame in between, so the test also
    // relies on the event reaching its listeners within that call.
    framework::RegisterListener<EventID::ClickStageOnWorldMap>(
        *MainMenu::instance(), [&](const std::string&) { ++clicks; });
    map.FindStage("1.2")->SelectStage();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(map.Information()->IsOpen());
    first->SelectStage();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(map.Information()->IsOpen());
    EXPECT_EQ(map.Information()->Title(), "STAGE 1.1");
}

TEST_F(MainMenuTest, StagesOpenWithProgressAndShowTheirStars) {
    // One row of the progress table: what the player has cleared, then what the map should focus
    // and lock, and which difficulty and star count the sheet of one stage should show.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<bool>>> progress;
        int mapIndex;
        const char* focused;
        std::vector<std::pair<const char*, bool>> locked;  // stage, isLock
        const char* sheetOf;
        Difficulty opensOn;
        int stars;
    };
    // The sheet opens on the lowest difficulty not yet passed and stops at Crazy: no flags give
    // Normal, {true, false, false} gives Hard, and three set flags stay on Crazy. The focused
    // stage is the one after the furthest cleared, so clearing 1.8 moves both the focus and the
    // map index on to map 2.
    const Case cases[] = {
        {"first cleared",
         {{"1.1", {true, false, false}}},
         0,
         "1.2",
         {{"1.1", false}, {"1.2", false}, {"1.3", true}},
         "1.1",
         Difficulty::Hard,
         1},
        {"all three cleared",
         {{"1.1", {true, true, true}}},
         0,
         "1.2",
         {{"1.1", false}},
         "1.1",
         Difficulty::Crazy,
         3},
        {"map one cleared",
         {{"1.1", {true, false, false}},
          {"1.2", {true, false, false}},
          {"1.3", {true, false, false}},
          {"1.4", {true, false, false}},
          {"1.5", {true, false, false}},
          {"1.6", {true, false, false}},
          {"1.7", {true, false, false}},
          {"1.8", {true, false, false}}},
         1,
         "2.1",
         {{"2.1", false}, {"2.2", true}},
         "1.8",
         Difficulty::Hard,
         1},
        // A stage of an earlier map that was skipped stays open.
        {"skipped on an earlier map",
         {{"1.1", {true, false, false}}, {"1.8", {true, false, false}}},
         1,
         "2.1",
         {{"1.5", false}, {"2.1", false}, {"2.2", true}},
         "1.5",
         Difficulty::Normal,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one player record. Without this reset, the stages of one row would still
        // count as cleared in the next.
        GameData::playerCampaignStageProgress->items = {};
        for (const auto& [stage, flags] : c.progress) Complete(stage, flags);
        MapChooser& map = OpenMap();
        EXPECT_EQ(map.currentMapIndex, c.mapIndex);
        EXPECT_TRUE(map.FindStage(c.focused)->IsFocusShown());
        for (const auto& [stage, lock] : c.locked)
            EXPECT_EQ(map.FindStage(stage)->isLock, lock) << stage;
        // The sheet is opened directly by id, which lets a row inspect a stage of a map that is
        // not the one on show, such as 1.8 while map 2 is current.
        StageInformation& sheet = *map.Information();
        sheet.Open(c.sheetOf);
        EXPECT_EQ(sheet.selectingDifficulty, c.opensOn);
        EXPECT_EQ(sheet.StarsShown(), c.stars);
        EXPECT_EQ(map.FindStage(c.sheetOf)->StarsLit(), c.stars);
        // Difficulties up to the opening one can be chosen and those above it are locked. With
        // opensOn at Hard, 0 and 1 are open and 2 is locked; at Crazy none is locked.
        for (int d = 0; d < 3; ++d) {
            const auto* button = sheet.DifficultyButton(static_cast<Difficulty>(d));
            EXPECT_EQ(button->IsLocked(), d > static_cast<int>(c.opensOn)) << d;
            // The tick follows completion and not the lock: after a first clear Hard is open but
            // has no tick, while Normal has one.
            EXPECT_EQ(button->tick->ActiveSelf(),
                      MapUtils::IsStagePassed(c.sheetOf, button->difficulty))
                << d;
        }
        // Completed on the shown difficulty: the regular rewards, else the first-time ones.
        const bool passed = MapUtils::IsStagePassed(c.sheetOf, c.opensOn);
        // Of these rows only "all three cleared" opens on a difficulty already passed and so
        // expects the regular rewards. The others open on one still to be passed: 1.1 with just
        // Normal done opens on Hard and lists Hard's first-time rewards.
        const RewardList expected = *(passed ? MapUtils::GetStaticRewards(c.sheetOf, c.opensOn)
                                             : MapUtils::GetFirstTimeRewards(c.sheetOf, c.opensOn));
        int shown = 0;
        // ActiveSelf adds 0 or 1, so this counts visible cells. Cells beyond the length of the
        // reward list must be hidden, or the sum would exceed it.
        for (const RewardCell& cell : sheet.RewardCells()) shown += cell.root->ActiveSelf();
        EXPECT_EQ(shown, static_cast<int>(expected.size()));
    }
}

TEST_F(MainMenuTest, ALockedDifficultyCannotBeChosenAndStartingSpendsStamina) {
    MapChooser& map = OpenMap();
    StageInformation& sheet = *map.Information();
    sheet.Open("1.1");
    // The sheet hands out its buttons as const, but Select is a non-const method, so the test
    // casts the const away to press one.
    auto* hard = const_cast<ButtonSelectDifficulty*>(sheet.DifficultyButton(Difficulty::Hard));
    hard->Select();
    EXPECT_EQ(sheet.selectingDifficulty, Difficulty::Normal);
    EXPECT_EQ(Popup::Instance()->ToastText(), "COMPLETE PREVIOUS DIFFICULTY TO UNLOCK");

    // Too little stamina: the start button is the disabled one, and pressing it starts nothing.
    GameData::playerResources->stamina = sheet.StaminaCost() - 1;
    // The stamina was written directly to the record, so the sheet has to be refreshed before its
    // start button reflects the new amount.
    sheet.SetInformation();
    EXPECT_FALSE(sheet.IsStartEnabled());
    sheet.Play();
    EXPECT_EQ(GameData::playerResources->stamina, sheet.StaminaCost() - 1);
    // Leaves enough time for a wrongly started scene change to show. Checked at once, the name
    // would still be "Menu" even if loading had begun.
    Seconds(4);
    EXPECT_EQ(ActiveName(), "Menu");

    GameData::playerResources->stamina = 30;
    sheet.SetInformation();
    ASSERT_TRUE(sheet.IsStartEnabled());
    int spent = 0;
    // Sums the amounts and does not count events, so a double charge would show up as 10 where the
    // check expects 5.
    framework::RegisterListener<EventID::ConsumeStamina>(sheet, [&](int32_t n) { spent += n; });
    sheet.Play();
    EXPECT_EQ(spent, 5);
    EXPECT_EQ(GameData::playerResources->stamina, 25);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping,
    // and the comma inside StageData would otherwise split the macro's arguments.
    EXPECT_EQ(GameData::currentStage, (StageData{"1.1", Difficulty::Normal}));
    EXPECT_EQ(GameData::mode, GameMode::Campaign);
    sheet.Play();  // the scene is on its way: a second press spends nothing
    EXPECT_EQ(GameData::playerResources->stamina, 25);
    ASSERT_TRUE(RunUntilScene("GamePlay", 300));
}

TEST_F(MainMenuTest, AStarBoxIsClaimedOnceAndOnlyWithTheStarsItNeeds) {
    // Box 2 needs 24 stars of its map.
    for (int stars : {23, 24}) {
        SCOPED_TRACE(stars);
        GameData::playerCampaignStageProgress->items = {};
        GameData::playerCampaignRewardProgress->items = {};
        // Stars are handed out three to a stage until they run out. With 23, stages 1 to 7 take 21
        // and stage 8 gets {true, true, false}; with 24, it gets all three. Either way every stage
        // is cleared on Normal, so both rounds differ in the star count alone.
        int left = stars;
        for (int s = 1; s <= 8; ++s) {
            std::vector<bool> flags(3, false);
            // The step expression lowers left once per flag set, and the condition tests it before
            // the next flag, so exactly the requested number of flags ends up true.
            for (int d = 0; d < 3 && left > 0; ++d, --left) flags[d] = true;
            Complete("1." + std::to_string(s), flags);
        }
        MapChooser& map = OpenMap();
        // Clearing 1.8 makes the map open on index 1, and stars and boxes belong to the map on
        // show, so the test steps back to map 1 first.
        map.PreviousMap();  // the player is up to map 2 now
        ASSERT_EQ(map.CurrentStars(), stars);
        CampaignBoxReward& box = *map.Boxes()[2];
        EXPECT_EQ(box.requireStar, 24);
        EXPECT_EQ(box.Animation(),
                  stars >= 24 ? CampaignBoxReward::kReady : CampaignBoxReward::kNormal);
        EXPECT_EQ(box.IsLooping(), stars >= 24);
        const int32_t gems = GameData::playerResources->gem;
        // The claim is stored before anything is granted.
        bool storedFirst = false;
        // Runs at the moment the gems are granted and looks into the profile's stored text. The
        // data is keyed by map number, with one flag per box, so ["1"][2] is box 2 of map 1. If
        // the grant came before the store, the flag would still be unset here and storedFirst
        // would stay false.
        framework::RegisterListener<EventID::ReceiveGem>(map, [&](int32_t) {
            const auto stored = engine::ParseJson(
                ProfileManager::UserProfile()->playerCampaignRewardProgessData.data());
            storedFirst = stored && (*stored)["1"][2] == true;
        });
        box.Claim();
        const auto rewards =
            GameData::staticCampaignBoxRewardData->GetRewards(MapType::Map_1_Desert, 2);
        int32_t gemReward = 0;
        // A box can hold several kinds of reward, and the checks below follow gems, so the other
        // kinds add nothing to the sum.
        for (const RewardData& r : *rewards) gemReward += r.type == RewardType::Gem ? r.value : 0;
        // With 23 stars the claim must change nothing, neither the purse nor the box. The rest of
        // the loop body describes a successful claim and is skipped.
        if (stars < 24) {
            EXPECT_EQ(GameData::playerResources->gem, gems);
            EXPECT_EQ(box.Animation(), CampaignBoxReward::kNormal);
            continue;
        }
        EXPECT_TRUE(storedFirst);
        EXPECT_EQ(GameData::playerResources->gem, gems + gemReward);
        EXPECT_EQ(box.Animation(), CampaignBoxReward::kOpened);
        EXPECT_FALSE(box.IsClaimable());
        Popup::Instance()->Yes();
        box.Claim();  // claimed already: nothing more
        EXPECT_EQ(GameData::playerResources->gem, gems + gemReward);
    }
}

TEST_F(MainMenuTest, ABoxWithoutARewardListIsMarkedAndGrantsNothing) {
    // One star on each of the eight stages gives 8 stars, which is enough for the first box, so
    // the claim gets as far as looking up its rewards.
    for (int s = 1; s <= 8; ++s) Complete("1." + std::to_string(s));
    // Replaces the loaded table with a default-constructed one, and does so before the menu opens
    // so that the map works with the empty table from the start.
    GameData::staticCampaignBoxRewardData.emplace();  // a table without map 1
    MapChooser& map = OpenMap();
    map.PreviousMap();
    const int32_t coins = GameData::playerResources->coin;
    map.Boxes()[0]->Claim();
    EXPECT_EQ(GameData::playerResources->coin, coins);
    // The claim still counts even with nothing to give: the box ends as opened, while the coins
    // stay the same and no rewards popup appears.
    EXPECT_EQ(map.Boxes()[0]->Animation(), CampaignBoxReward::kOpened);
    EXPECT_FALSE(Popup::Instance()->IsShowing());
}

// Walks the stack of things that back can close, from the front inwards, with Escape and the pad's
// B button used interchangeably. Each step checks both what closed and what was revealed, so
// closing two layers on one press would fail.
TEST_F(MainMenuTest, TheBackKeyClosesWhatIsInFrontFirst) {
    MainMenu& menu = OpenMenu();
    // Campaign with the stage sheet: sheet, then map, then the question to quit.
    menu.ShowCampaign();
    engine.RunFrames(1);
    menu.Map()->Information()->Open("1.1");
    engine.RunFrames(1);
    Escape();
    EXPECT_FALSE(menu.Map()->Information()->IsOpen());
    EXPECT_TRUE(menu.IsPanelShown("Campaign"));
    Escape();
    EXPECT_FALSE(menu.IsPanelShown("Campaign"));
    EXPECT_TRUE(menu.IsPanelShown("Main"));
    EXPECT_EQ(menu.currentScene, MainMenu::SceneMenu::Main);
    Escape();
    ASSERT_TRUE(Popup::Instance()->IsShowing());
    EXPECT_EQ(Popup::Instance()->ContentText(), "DO YOU WANT TO EXIT GAME?");
    Escape();  // no: the question closes, the game goes on
    EXPECT_FALSE(Popup::Instance()->IsShowing());
    EXPECT_TRUE(menu.IsPanelShown("Main"));

    // The skill tree goes back to the soldier panel; the soldier panel to the main one.
    menu.ShowSkillTree();
    engine.RunFrames(1);
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(menu.IsPanelShown("Skill Tree"));
    EXPECT_TRUE(menu.IsPanelShown("Soldier"));
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(menu.IsPanelShown("Main"));
    // The gift panels close over the main panel.
    menu.ShowFreeGift();
    engine.RunFrames(1);
    Escape();
    EXPECT_FALSE(menu.IsPanelShown("Free Gift"));
    EXPECT_FALSE(Popup::Instance()->IsShowing());
    // While the tutorial is shown, back does nothing.
    menu.ShowWeapon();
    // Back is called directly here and not through a key, so the check concerns the menu's own
    // guard on this flag. The flag is static and has to be cleared afterwards, or the second Back
    // would be ignored too.
    GameData::isShowingTutorial = true;
    menu.Back();
    EXPECT_TRUE(menu.IsPanelShown("Weapons"));
    GameData::isShowingTutorial = false;
    menu.Back();
    EXPECT_TRUE(menu.IsPanelShown("Main"));
}

// The soldier, weapons and skill-tree panels hold the upgrade screens: a keyboard player opens the
// weapons, finds the rifles tab focused, and buys a character level from the soldier panel.
TEST_F(MainMenuTest, TheUpgradeScreensOpenFromTheMenuAndTakeTheKeyboard) {
    MainMenu& menu = OpenMenu();
    menu.ShowWeapon();
    // The weapons panel sets its tab and its focus as frames run, so they are read only after
    // this.
    engine.RunFrames(2);
    auto* weapons = menu.Panel("Weapons")->GetComponentInChildren<UpgradeWeaponController>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->currentWeaponTab, WeaponTab::Rifle);
    ASSERT_NE(Focused(), nullptr);
    // The focused Selectable and the tab are different component pointers, so the objects they sit
    // on are compared by address.
    EXPECT_EQ(&Focused()->gameObject(), &weapons->tabs[0]->gameObject());
    Escape();
    EXPECT_TRUE(menu.IsPanelShown("Main"));

    menu.ShowSoldiers();
    engine.RunFrames(2);
    auto* soldier = menu.Panel("Soldier")->GetComponentInChildren<UpgradeSoldierController>();
    ASSERT_NE(soldier, nullptr);
    // The purse holds exactly the price of one level. Ending at 0 shows that the full price was
    // charged, and charged once.
    GameData::playerResources->coin = soldier->requireCoinUpgrade;
    // Moves the focus straight to the button; the Enter press that follows still goes through the
    // keyboard route.
    wiring->ui.Select(soldier->buttonUpgrade.Get());
    Enter();
    EXPECT_EQ(GameData::playerRambos->GetRamboLevel(0), 2);
    EXPECT_EQ(GameData::playerResources->coin, 0);
    menu.ShowSkillTree();
    engine.RunFrames(2);
    auto* skills = menu.Panel("Skill Tree")->GetComponentInChildren<UpgradeSkillController>();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->remainingPoints, 1) << "the level just bought gives a point";
}

// Short of coins for a weapon, the player lands in the shop's coin page; an exchange asks first
// and pays once; a purse that cannot pay says so; BACK returns to the weapon as it was.
TEST_F(MainMenuTest, AShortPurseOpensTheShopWhoseExchangesPayOnce) {
    MainMenu& menu = OpenMenu();
    menu.ShowWeapon();
    engine.RunFrames(2);
    auto* weapons = menu.Panel("Weapons")->GetComponentInChildren<UpgradeWeaponController>();
    ASSERT_NE(weapons, nullptr);
    // Aims a left click at the centre of the widget's rectangle on screen and sends its events
    // through the input route, one frame apart. The rectangle is read at call time, so the
    // widget's panel has to be shown and laid out already.
    const auto click = [&](engine::GameObject& widget) {
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        for (const SDL_Event& e : testing_support::LeftClickEvents(at)) {
            wiring->route(e);
            engine.RunFrames(1);
        }
    };
    auto& res = *GameData::playerResources;
    // The sums follow from these two values. 100 coins are too few for weapon 2. The first
    // exchange takes 25 of the 60 gems, leaving 35, and adds 2,500 coins, making 2,600. At 35 gems
    // the 50-gem card is out of reach, but a 25-gem ticket can still be paid.
    res.coin = 100;
    res.gem = 60;
    weapons->OnSelectWeaponCellView(2);
    ASSERT_TRUE(weapons->buttonBuyCoin->gameObject().ActiveSelf());
    click(weapons->buttonBuyCoin->gameObject());
    // The failed purchase must not hand over the weapon on the way to the shop.
    EXPECT_FALSE(GameData::playerGuns->IsOwned(2));
    ASSERT_TRUE(menu.IsPanelShown("Shop"));
    auto* shop = menu.Panel("Shop")->GetComponentInChildren<ShopController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Page(), ShopPage::Coin);
    engine.RunFrames(1);
    EXPECT_FALSE(weapons->preview->camera->Enabled()) << "the preview does not draw over the shop";

    // 25 gems for 2,500 coins: asked, then paid once.
    const ShopController::Card* first = &shop->cards[0];
    // An assertion and not an expectation, because the purse figures below hold only if this card
    // costs 25 gems.
    ASSERT_EQ(first->spent, 25);
    EXPECT_EQ(first->price->GetColor(), upgrade_colors::kNormal);
    Popup& popup = *Popup::Instance();
    EXPECT_EQ(popup.ToastText(), "NOT ENOUGH COINS");
    click(first->button->gameObject());
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(res.gem, 60) << "nothing is paid before the answer";
    click(popup.YesButton()->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(res.gem, 35);
    EXPECT_EQ(res.coin, 2600);
    // The colour of a price follows the purse: the second card turns to the warning colour as soon
    // as the first exchange leaves too few gems for it.
    EXPECT_EQ(shop->cards[1].price->GetColor(), upgrade_colors::kWarning) << "50 gems: short now";
    click(shop->cards[1].button->gameObject());
    // A card that cannot be paid answers with a toast at once, without asking the question first.
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(popup.ToastText(), "NOT ENOUGH GEMS");
    EXPECT_EQ(res.gem, 35);

    // Tickets: their own page, the count follows the purse.
    click(shop->tabTickets->gameObject());
    EXPECT_EQ(shop->Page(), ShopPage::Ticket);
    const int32_t tickets = res.tournamentTicket;
    const ShopController::Card* ticketCard = nullptr;
    for (const auto& card : shop->cards)
        if (card.page == ShopPage::Ticket && card.spent == 25) ticketCard = &card;
    // The search leaves the pointer null when no ticket card costs 25 gems, and the click below
    // dereferences it.
    ASSERT_NE(ticketCard, nullptr);
    click(ticketCard->button->gameObject());
    click(popup.YesButton()->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(res.tournamentTicket, tickets + 1);
    EXPECT_EQ(shop->textTickets->GetText(), "TICKETS: " + std::to_string(tickets + 1));

    Escape();
    EXPECT_FALSE(menu.IsPanelShown("Shop"));
    EXPECT_TRUE(menu.IsPanelShown("Weapons"));
    EXPECT_EQ(weapons->SelectedId(), 2) << "the weapon screen is as it was";
    // The preview camera was switched off while the shop covered the weapons panel; one frame
    // after the shop closes it must draw again.
    engine.RunFrames(1);
    EXPECT_TRUE(weapons->preview->camera->Enabled());
}

// The quest screen opens from the QUESTS button with its daily tab and closes with the back key.
TEST_F(MainMenuTest, TheQuestScreenOpensFromTheMenuAndClosesWithTheBackKey) {
    MainMenu& menu = OpenMenu();
    // The button is looked up by its object name below the main panel, so renaming that object
    // breaks this test.
    engine::Transform* button = menu.Panel("Main")->transform().Find("Quests");
    ASSERT_NE(button, nullptr);
    wiring->ui.Select(button->gameObject().GetComponent<engine::ui::Button>());
    Enter();
    auto* quests = menu.Panel("Quests")->GetComponentInChildren<QuestsController>();
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->IsShown());
    EXPECT_TRUE(quests->IsDailyTab());
    Escape();
    EXPECT_FALSE(quests->IsShown());
    EXPECT_TRUE(menu.IsPanelShown("Main"));
}

// Covers the request a finished stage leaves for the menu: it is acted on by the first menu that
// opens and then reset to None, so neither showing the campaign again nor loading the menu again
// repeats it.
TEST_F(MainMenuTest, NavigationFromAStageIsReadOnce) {
    Complete("1.1");
    // The next stage is worked out from the current one: 1.1 is cleared and current, so the sheet
    // that opens must be that of 1.2.
    GameData::currentStage = StageData{"1.1", Difficulty::Normal};
    MenuNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    MenuNavigation::worldMap = WorldMapNavigation::NextStageFromGame;
    MainMenu& menu = OpenMenu();
    EXPECT_TRUE(menu.IsPanelShown("Campaign"));
    EXPECT_EQ(menu.currentScene, MainMenu::SceneMenu::Campaign);
    ASSERT_TRUE(menu.Map()->Information()->IsOpen());
    EXPECT_EQ(menu.Map()->Information()->stageId, "1.2");
    EXPECT_EQ(MainMenu::navigation, MainMenuNavigation::None);
    EXPECT_EQ(MapChooser::navigation, WorldMapNavigation::None);
    // Shown again: no sheet opens by itself.
    menu.Back();
    menu.Back();
    // The two Back calls above closed the sheet and then the map. This opens the campaign by hand,
    // where a request still pending would bring the sheet back.
    menu.ShowCampaign();
    engine.RunFrames(1);
    EXPECT_FALSE(menu.Map()->Information()->IsOpen());
    // The next menu opens on its main panel.
    EXPECT_TRUE(OpenMenu().IsPanelShown("Main"));

    const std::pair<MainMenuNavigation, const char*> upgrades[] = {
        {MainMenuNavigation::ShowUpgradeWeapon, "Weapons"},
        {MainMenuNavigation::ShowUpgradeSoldier, "Soldier"},
        {MainMenuNavigation::ShowUpgradeSkill, "Skill Tree"}};
    for (const auto& [go, panel] : upgrades) {
        MenuNavigation::mainMenu = go;
        EXPECT_TRUE(OpenMenu().IsPanelShown(panel)) << panel;
        EXPECT_EQ(MainMenu::navigation, MainMenuNavigation::None);
    }

    // "Next stage" to a stage this build cannot play shows the map without a sheet.
    const StageOffer::Offered shipped = StageOffer::offered;
    StageOffer::offered = [](std::string_view id) { return id != "1.2"; };
    MenuNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    MenuNavigation::worldMap = WorldMapNavigation::NextStageFromGame;
    MainMenu& again = OpenMenu();
    EXPECT_TRUE(again.IsPanelShown("Campaign"));
    EXPECT_FALSE(again.Map()->Information()->IsOpen());
    EXPECT_FALSE(again.Map()->FindStage("1.2")->isOffered);
    // The hook is static, so it must be put back or later tests would also find 1.2 not offered.
    // The checks above are non-fatal, so a failing one still reaches this line.
    StageOffer::offered = shipped;
}

TEST_F(MainMenuTest, ADayChangeAwayFromTheMainPanelWaitsForIt) {
    MainMenu& menu = OpenMenu();
    menu.ShowWeapon();
    framework::PostEvent<EventID::NewDay>();
    // The new day is remembered in a flag and not shown over the weapons panel. The flag must drop
    // again once the gift has appeared, or the gift would return on a later visit to the main
    // panel.
    EXPECT_TRUE(menu.isWaitingShowDailyGift);
    EXPECT_FALSE(menu.IsPanelShown("Daily Gift"));
    menu.Back();  // the weapons panel closes; the main panel shows the gift
    EXPECT_TRUE(menu.IsPanelShown("Daily Gift"));
    EXPECT_FALSE(menu.isWaitingShowDailyGift);
    menu.Back();
    EXPECT_FALSE(menu.IsPanelShown("Daily Gift"));
    // On the main panel it shows at once.
    framework::PostEvent<EventID::NewDay>();
    EXPECT_TRUE(menu.IsPanelShown("Daily Gift"));

    // A new version is announced once the main panel shows, and its notice clears the flag.
    menu.Back();
    framework::PostEvent<EventID::NewVersionAvailable>();
    // Showing the main panel is what turns the remembered version event into a popup, so the call
    // is needed even though the menu is already there.
    menu.ShowMainMenu();
    ASSERT_TRUE(Popup::Instance()->IsShowing());
    Popup::Instance()->Yes();
    EXPECT_FALSE(menu.isNewVersionAvailable);
}

TEST_F(MainMenuTest, BadgesFollowTheRecords) {
    MainMenu& menu = OpenMenu();
    EXPECT_FALSE(menu.IsBadgeShown("Weapons"));
    EXPECT_FALSE(menu.IsBadgeShown("Soldier"));
    EXPECT_TRUE(menu.IsBadgeShown("Daily Gift Button"));
    EXPECT_FALSE(menu.IsBadgeShown("Survival"));
    // Finds some gun the player lacks by walking the static table, so the test does not depend on
    // which guns a new player starts with. One new gun is enough for the badge.
    for (const auto& [id, gun] : *GameData::staticGunData)
        if (!GameData::playerGuns->Find(id)) {
            GameData::playerGuns->ReceiveNewGun(id);
            break;
        }
    // A level gained is worth one skill point, so level 3 leaves two unspent points, the "2"
    // expected on the soldier badge below.
    GameData::playerRambos->items.begin()->second.level = 3;
    ProfileManager::UserProfile()->isReceivedDailyGiftToday.Set(true);
    // The records were changed behind the menu's back, so the badges have to be worked out again
    // before they are read.
    menu.CheckAllNotifications();
    EXPECT_TRUE(menu.IsBadgeShown("Weapons"));
    EXPECT_TRUE(menu.IsBadgeShown("Soldier"));
    EXPECT_EQ(menu.BadgeText("Soldier"), "2");
    EXPECT_FALSE(menu.IsBadgeShown("Daily Gift Button"));
    // The skill tree's button waits for the character tutorial.
    EXPECT_FALSE(menu.IsSkillTreeButtonShown());
    GameData::playerTutorials->SetComplete(TutorialType::Character);
    EXPECT_TRUE(OpenMenu().IsSkillTreeButtonShown());
    EXPECT_TRUE(MainMenu::IsAvailablePlayTournament() == false);
    // Stage 1.3 alone decides this: 1.1 and 1.2 have no progress here, and the tournament still
    // becomes available.
    Complete("1.3");
    EXPECT_TRUE(MainMenu::IsAvailablePlayTournament());
}

// No focus is set by hand here. Each screen has to put the focus on a useful widget by itself, or
// the next confirm press would go nowhere.
TEST_F(MainMenuTest, KeyboardAndGamepadAloneReachAStage) {
    MainMenu& menu = OpenMenu();
    Enter();  // CAMPAIGN is focused
    ASSERT_TRUE(menu.IsPanelShown("Campaign"));
    Pad(SDL_CONTROLLER_BUTTON_A);  // the focused stage, 1.1
    ASSERT_TRUE(menu.Map()->Information()->IsOpen());
    Enter();  // START
    EXPECT_EQ(GameData::currentStage, (StageData{"1.1", Difficulty::Normal}));
    ASSERT_TRUE(RunUntilScene("GamePlay", 300));
}

TEST_F(MainMenuTest, AKeyboardPlayerClaimsABoxAndClosesItsRewards) {
    Complete("1.1", {true, true, true});
    Complete("1.2", {true, true, true});
    Complete("1.3", {true, true, false});
    MapChooser& map = OpenMap();
    // Three, three and two flags make 8 stars, enough to claim the first box.
    ASSERT_EQ(map.CurrentStars(), 8);
    wiring->ui.Select(map.Boxes()[0]->GetButton());
    const int32_t coins = GameData::playerResources->coin;
    Enter();
    ASSERT_TRUE(Popup::Instance()->IsShowing());
    // The amount comes from the reward table, so the test asks for more coins and not for a fixed
    // sum.
    EXPECT_GT(GameData::playerResources->coin, coins);
    Enter();  // OK is reached over the map's panel
    EXPECT_FALSE(Popup::Instance()->IsShowing());
    EXPECT_TRUE(map.Boxes()[0]->Animation() == CampaignBoxReward::kOpened);
}

TEST_F(MainMenuTest, WithoutTheServicesATournamentRunPlaysUncountedAndCostsNothing) {
    OpenMenu();
    const int32_t gems = GameData::playerResources->gem;
    const int32_t tickets = GameData::playerResources->tournamentTicket;
    // An entry id from an earlier run must not survive into this one, or the uncounted run would
    // appear to belong to that entry.
    GameData::playerTournamentData.entryId = "41";  // left from an earlier run
    framework::PostEvent<framework::EventID::ClickStartTournament>(75);
    // The time service is asked first; it is not there (nor a signed-in player).
    for (int i = 0; i < 2000 && ActiveName() != "GamePlay" && !Popup::Instance()->IsToastShowing();
         ++i) {
        engine.RunFrames(1);
        // The sleep gives work outside the frame loop real time to finish, since frames alone may
        // run through faster than a request can fail. The loop ends at the scene change or the
        // first toast and gives up after 2000 rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(GameData::playerResources->gem, gems);
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets);
    EXPECT_TRUE(GameData::playerTournamentData.entryId.empty()) << "the run has no entry";
    // The play counter stays at 0: a run without an entry must not use up a counted attempt.
    EXPECT_EQ(ProfileManager::UserProfile()->countPlayTournament.data(), 0);
    EXPECT_TRUE(Popup::Instance()->IsToastShowing());
    EXPECT_EQ(GameData::mode, GameMode::Survival);
    ASSERT_TRUE(RunUntilScene("GamePlay", 300));
}

TEST_F(MainMenuTest, TheHeaderFloatsEachChangeOfThePurse) {
    MainMenu& menu = OpenMenu();
    Header& header = *menu.GetHeader();
    EXPECT_EQ(header.CoinText()->GetText(), "2,000");
    EXPECT_EQ(header.RankLevelText()->GetText(), "RANK LEVEL: 1");
    GameData::playerResources->ReceiveCoin(1500);
    EXPECT_EQ(header.CoinText()->GetText(), "3,500");
    GameData::playerResources->ConsumeGem(20);
    // Two changes give two floating texts. This has to be fatal because the lines below index the
    // pool.
    ASSERT_EQ(Header::Pool().size(), 2u);
    EXPECT_EQ(Header::Pool()[0]->Label()->GetText(), "+1,500");
    EXPECT_EQ(Header::Pool()[1]->Label()->GetText(), "-20");
    // Compares channels and not exact colours: a gain must be more green than red, a loss more red
    // than green, whatever shades are used.
    EXPECT_GT(Header::Pool()[0]->Label()->GetColor().g, Header::Pool()[0]->Label()->GetColor().r);
    EXPECT_GT(Header::Pool()[1]->Label()->GetColor().r, Header::Pool()[1]->Label()->GetColor().g);
    // Waits just past the lifetime of a floating text, so both are finished and the medal gain
    // below can reuse one. Without the wait a third text would be needed.
    Seconds(ResourcesChangeText::kSeconds + 0.1f);
    GameData::playerResources->ReceiveMedal(3);
    EXPECT_EQ(Header::Pool().size(), 2u) << "a finished text is used again";
    EXPECT_EQ(header.MedalText()->GetText(), "3");

    // The level bar: the share of the next level's experience, within 15 and 147 units.
    const int32_t next = GameData::staticRankData->GetExpOfLevel(2);
    // With no experience the share is 0, and the bar is held at its lower limit of 15.
    EXPECT_FLOAT_EQ(Header::LevelBarWidth(1, 0), 15);
    // next / 2 is an integer division and may round down, so both sides use the same term.
    // Multiplying by 147.0f first keeps the final division in floating point.
    EXPECT_FLOAT_EQ(Header::LevelBarWidth(1, next / 2), 147.0f * (next / 2) / next);
    EXPECT_FLOAT_EQ(Header::LevelBarWidth(1, next * 3), 147);
    // The table size is the highest level. There is no next level to take a share of, so the bar
    // is full even with 0 experience.
    EXPECT_FLOAT_EQ(
        Header::LevelBarWidth(static_cast<int32_t>(GameData::staticRankData->size()), 0), 147);
}

TEST_F(MainMenuTest, StaminaComesBackWithTime) {
    using namespace std::chrono;
    // A fixed moment is passed to Apply in place of the system clock, so the results do not depend
    // on when the test runs.
    const auto now = sys_days{2027y / 1 / 3} + hours(9);
    engine::PrefsStore& store = *ProfileStorage::Store();
    // The stamina and stored time before the call, with nullopt for no stored time, and the
    // stamina and stored time expected after it.
    struct Case {
        int32_t stamina;
        std::optional<system_clock::time_point> stored;
        int32_t expected;
        system_clock::time_point countsFrom;
    };
    // A point takes ten minutes. 25 minutes give two points, and the stored time moves to five
    // minutes ago so the remainder is kept. An hour would give six points, but 29 stops at 30, and
    // there the remainder is dropped and the count restarts from now.
    const Case cases[] = {
        {0, now - minutes(25), 2, now - minutes(5)},  // two points, five minutes toward the next
        {29, now - hours(1), 30, now},                // never past the cap; full counts from now
        {30, now - hours(5), 30, now},
        {10, now + hours(2), 10, now},  // a time ahead of the clock starts the count again
        {10, std::nullopt, 10, now},
    };
    for (const Case& c : cases) {
        GameData::playerResources->stamina = c.stamina;
        if (c.stored)
            store.SetString(StaminaRefill::kKey, engine::FormatIso8601(*c.stored));
        else
            store.DeleteKey(StaminaRefill::kKey);
        StaminaRefill::Apply(store, now);
        EXPECT_EQ(GameData::playerResources->stamina, c.expected) << c.stamina;
        // The stored time matters as much as the points: a time left unchanged would grant the
        // same points again at the next call.
        EXPECT_EQ(store.GetString(StaminaRefill::kKey), engine::FormatIso8601(c.countsFrom))
            << c.stamina;
    }
}

// The pre-stage sheet in "GamePlay".
class BoosterSheetTest : public MainMenuTest {
  protected:
    // Mode and stage are set before the scene loads, because the play scene reads them to decide
    // what to start. The sheet is reached through the scene's UI controller, which exists only
    // after the load.
    HudSelectBooster& OpenSheet() {
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = StageData{"1.1", Difficulty::Normal};
        engine.Scenes().LoadScene("GamePlay");
        EXPECT_TRUE(RunUntilScene("GamePlay", 3));
        engine.RunFrames(2);
        return *UIController::Instance()->hudSelectBooster->GetComponent<HudSelectBooster>();
    }
};

TEST_F(BoosterSheetTest, BuyingNeedsTheCoinsAndChoosesTheBooster) {
    HudSelectBooster& sheet = OpenSheet();
    // Starts from an empty choice, so a selected booster below can only come from a purchase in
    // this test.
    GameData::selectingBoosters->items = {};
    const int32_t owned = GameData::playerBoosters->GetQuantityHave(BoosterType::Speed);
    // One coin short, to test the limit itself: the count, the purse and the choice must all stay
    // as they were.
    GameData::playerResources->coin = 299;  // the speed booster costs 300
    sheet.Buy(BoosterType::Speed);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Speed), owned);
    EXPECT_EQ(GameData::playerResources->coin, 299);
    EXPECT_FALSE(sheet.IsSelected(BoosterType::Speed));

    GameData::playerResources->coin = 1000;
    std::vector<BoosterType> bought;
    framework::RegisterListener<EventID::BuyBooster>(sheet,
                                                     [&](BoosterType t) { bought.push_back(t); });
    sheet.Buy(BoosterType::Speed);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Speed), owned + 1);
    EXPECT_EQ(GameData::playerResources->coin, 700);
    EXPECT_TRUE(sheet.IsSelected(BoosterType::Speed));
    // The grenade button buys an F1 grenade and is never chosen.
    const int32_t grenades = GameData::playerGrenades->GetQuantityHave(BoosterButton::kGrenadeF1);
    sheet.Buy(BoosterType::Grenade);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(BoosterButton::kGrenadeF1), grenades + 1);
    EXPECT_EQ(GameData::playerResources->coin, 600);
    EXPECT_FALSE(sheet.IsSelected(BoosterType::Grenade));
    // The list is also checked for order and length, which shows that the refused purchase posted
    // no event and each completed one posted a single event.
    EXPECT_EQ(bought, (std::vector<BoosterType>{BoosterType::Speed, BoosterType::Grenade}));
}

TEST_F(BoosterSheetTest, TheRefillChecksTheCoinsWhenItIsBought) {
    int32_t special = -1;
    // The loop has no break, so the last special gun of the table is used, and -1 remains if there
    // is none.
    for (const auto& [id, record] : *GameData::staticGunData)
        if (record.isSpecialGun) special = id;
    ASSERT_GE(special, 0);
    GameData::playerGuns->ReceiveNewGun(special);
    ProfileManager::UserProfile()->gunSpecialId.Set(special);
    // The gun is owned, equipped and emptied before the sheet opens, since the refill cost is
    // worked out from the missing ammo.
    GameData::playerGuns->SetGunAmmo(special, 0);
    GameData::playerResources->coin = 1'000'000;
    HudSelectBooster& sheet = OpenSheet();
    const int32_t cost = sheet.CostBuyFullAmmo();
    ASSERT_GT(cost, 0);
    EXPECT_TRUE(sheet.IsRefillEnabled());
    // Spent elsewhere since the sheet opened: the refill does nothing.
    GameData::playerResources->coin = cost - 1;
    sheet.BuyFullAmmo();
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(special), 0);
    EXPECT_EQ(GameData::playerResources->coin, cost - 1);
    // The refused purchase also refreshes the button, which was still enabled from the earlier
    // million coins.
    EXPECT_FALSE(sheet.IsRefillEnabled());

    // Exactly the cost is enough. Afterwards the purse is empty and nothing is left to refill, so
    // the cost drops to 0.
    GameData::playerResources->coin = cost;
    sheet.BuyFullAmmo();
    EXPECT_GT(GameData::playerGuns->GetGunAmmo(special), 0);
    EXPECT_EQ(GameData::playerResources->coin, 0);
    EXPECT_EQ(sheet.CostBuyFullAmmo(), 0);
    // Full: a toast, nothing spent.
    GameData::playerResources->coin = 500;
    sheet.BuyFullAmmo();
    EXPECT_EQ(GameData::playerResources->coin, 500);
    EXPECT_EQ(Popup::Instance()->ToastText(), "GUN HAS MAX AMMO");
}

}  // namespace
}  // namespace meta_test
