// The character and skill-tree screens on the shipped tables and a fresh profile: every purchase
// with enough and too little currency, clicked with real SDL events where a player clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "meta/game_scene_fixture.h"
#include "meta/popup.h"
#include "meta/upgrade/upgrade_colors.h"
#include "meta/upgrade/upgrade_skill_controller.h"
#include "meta/upgrade/upgrade_soldier_controller.h"
#include "meta/upgrade/upgrade_weapon_controller.h"
#include "support/event_recording.h"
#include "support/sdl_events.h"

namespace meta_test {
namespace {

using framework::EventID;

class UpgradeScreensTest : public GameSceneTest {
  protected:
    void SetUp() override {
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path()));
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        popup = Popup::Instance();
        res = &*GameData::playerResources;
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.ActiveScene(), "Upgrade");
        root = &canvas.transform();
    }

    void Click(engine::GameObject& widget) {
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        for (const SDL_Event& e : testing_support::LeftClickEvents(at)) {
            wiring->route(e);
            engine.RunFrames(1);
        }
    }
    // The toast shown since the last call, or "" (the toast is cleared for the next).
    std::string TakeToast() {
        const std::string text = popup->IsToastShowing() ? popup->ToastText() : "";
        Seconds(4);
        return text;
    }
    int RamboLevel() { return GameData::playerRambos->GetRamboLevel(0); }
    static engine::Json StoredSkills() {
        return engine::Json::parse(ProfileManager::UserProfile()->playerRamboSkillData.data());
    }

    std::optional<app::InterfaceWiring> wiring;
    Popup* popup = nullptr;
    _PlayerResourcesData* res = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(UpgradeScreensTest, TheCharacterLevelIsBoughtWithCoinsUpToTheLastLevel) {
    auto& screen = UpgradeSoldierController::Build(engine.ActiveScene(), *root);
    engine.RunFrames(1);
    const auto data = *GameData::staticRamboData->GetData(0);
    const int last = static_cast<int>(data.upgradeInfo.size());
    EXPECT_EQ(screen.textLevel->GetText(), "Level 1");
    EXPECT_EQ(screen.requireCoinUpgrade, data.upgradeInfo[1]);

    res->coin = data.upgradeInfo[1] - 1;  // one short
    Click(screen.buttonUpgrade->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH COINS");
    EXPECT_EQ(RamboLevel(), 1);
    EXPECT_EQ(res->coin, data.upgradeInfo[1] - 1) << "nothing is spent on a refusal";

    res->coin = data.upgradeInfo[1] + 10;
    Click(screen.buttonUpgrade->gameObject());
    EXPECT_EQ(RamboLevel(), 2);
    EXPECT_EQ(res->coin, 10);
    EXPECT_EQ(screen.textLevel->GetText(), "Level 2");
    EXPECT_EQ(screen.requireCoinUpgrade, data.upgradeInfo[2]);
    EXPECT_TRUE(screen.badgeSkillPoint->ActiveSelf()) << "level 2 brings a skill point";

    GameData::playerRambos->items[0].level = last;
    screen.UpdateRamboInfomation();
    EXPECT_FALSE(screen.buttonUpgrade->gameObject().ActiveSelf());
    EXPECT_TRUE(screen.labelMaxLevel->ActiveSelf());
    res->coin = 1'000'000;
    screen.UpgradeRambo();
    EXPECT_EQ(RamboLevel(), last) << "the last level refuses";
    EXPECT_EQ(res->coin, 1'000'000);
    EXPECT_EQ(screen.textHp->GetText(), screen.textHpMax->GetText());
}

TEST_F(UpgradeScreensTest, SkillsAreLearntWithPointsRaisedWithGemsAndResetForGems) {
    std::vector<int32_t> upgraded;
    testing_support::ListenToEach<EventID::UpgradeSkillSuccess>(
        nullptr, [&](EventID, int32_t id) { upgraded.push_back(id); });
    auto& tree = UpgradeSkillController::Build(engine.ActiveScene(), *root);
    engine.RunFrames(1);
    NodeSkill& first = *tree.nodes[0][0];       // skill 0, no prerequisite
    NodeSkill& needsFirst = *tree.nodes[0][3];  // skill 3, needs skill 0
    ASSERT_EQ(first.id, 0);
    ASSERT_EQ(needsFirst.id, 3);

    // A level-1 character has no point: training is refused.
    Click(first.gameObject());
    EXPECT_EQ(tree.selectingSkillId, 0);
    ASSERT_TRUE(tree.buttonTrain->gameObject().ActiveSelf());
    Click(tree.buttonTrain->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH SKILL POINT");
    EXPECT_EQ(first.level, 0);

    // Level 5 gives four points; a skill whose prerequisite is unlearnt cannot be trained.
    GameData::playerRambos->items[0].level = 5;
    tree.LoadSkillTree();
    EXPECT_EQ(tree.remainingPoints, 4);
    EXPECT_TRUE(first.badgeCanLearn->ActiveSelf());
    EXPECT_FALSE(needsFirst.badgeCanLearn->ActiveSelf());
    Click(needsFirst.gameObject());
    EXPECT_FALSE(tree.buttonTrain->gameObject().ActiveSelf());

    // A skill missing from the record is at level 0 and enters it when learnt.
    GameData::playerRamboSkills->items[0].levels.erase(0);
    Click(first.gameObject());
    Click(tree.buttonTrain->gameObject());
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(tree.remainingPoints, 3);
    EXPECT_EQ(StoredSkills()["0"]["0"], 1) << "saved at once";
    EXPECT_EQ(upgraded, std::vector<int32_t>{0});
    EXPECT_TRUE(needsFirst.badgeCanLearn->ActiveSelf()) << "its prerequisite is learnt now";

    // Raising it costs the gems of its next level.
    const auto skill = *GameData::staticRamboSkillData->GetData(0);
    ASSERT_TRUE(tree.buttonUpgrade->gameObject().ActiveSelf());
    res->gem = skill.upgradePrice[1] - 1;
    Click(tree.buttonUpgrade->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH GEMS");
    EXPECT_EQ(first.level, 1);
    res->gem = skill.upgradePrice[1] + 100;
    Click(tree.buttonUpgrade->gameObject());
    EXPECT_EQ(first.level, 2);
    EXPECT_EQ(res->gem, 100);

    // Two more learnt: three points used, a reset costs 90 gems and returns them, not the gems.
    Click(needsFirst.gameObject());
    Click(tree.buttonTrain->gameObject());
    tree.OnSelectNodeSkill(6);
    tree.TrainSkill();
    EXPECT_EQ(tree.remainingPoints, 1);
    EXPECT_EQ(tree.GetCostResetSkill(), 90);
    res->gem = 89;
    Click(tree.buttonReset->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH GEMS");
    res->gem = 95;
    Click(tree.buttonReset->gameObject());
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->TitleText(), "RESET SKILL");
    popup->No();
    EXPECT_EQ(res->gem, 95) << "declined: nothing changes";
    Click(tree.buttonReset->gameObject());
    popup->Yes();
    engine.RunFrames(1);
    EXPECT_EQ(res->gem, 5);
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(tree.remainingPoints, 4);
    EXPECT_EQ(tree.selectingSkillId, -1);
    tree.ResetPoints();
    EXPECT_EQ(TakeToast(), "YOU DID NOT SPEND ANY SKILL POINTS");
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

class UpgradeWeaponTest : public UpgradeScreensTest {
  protected:
    UpgradeWeaponController& Open() {
        auto& screen = UpgradeWeaponController::Build(engine.ActiveScene(), *root);
        engine.RunFrames(1);
        return screen;
    }
    static bool Shown(const engine::Ref<engine::ui::Button>& b) {
        return b && b->gameObject().ActiveSelf();
    }
};

// Unlock, upgrade, refill, grenade purchase with enough and too little currency: a refusal
// changes nothing, a purchase spends exactly its price and is saved.
TEST_F(UpgradeWeaponTest, EveryPurchaseSpendsItsPriceOrRefusesWithAToast) {
    auto& screen = Open();
    EXPECT_EQ(screen.currentWeaponTab, WeaponTab::Rifle);
    EXPECT_EQ(screen.SelectedId(), 0) << "the equipped rifle";

    // Gun 3 is sold for gems only: only the gem button shows.
    screen.OnSelectWeaponCellView(3);
    EXPECT_FALSE(Shown(screen.buttonBuyCoin));
    ASSERT_TRUE(Shown(screen.buttonBuyGem));
    const int gemPrice = screen.requireGemBuyWeapon;
    res->gem = gemPrice - 1;
    Click(screen.buttonBuyGem->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH GEMS");
    EXPECT_FALSE(GameData::playerGuns->IsOwned(3));
    res->gem = gemPrice + 7;
    Click(screen.buttonBuyGem->gameObject());
    EXPECT_TRUE(GameData::playerGuns->IsOwned(3));
    EXPECT_EQ(res->gem, 7);
    EXPECT_EQ(ProfileManager::UserProfile()->gunNormalId.data(), 3) << "bought is equipped";

    // Upgrading costs element `level` of its price list; the last level has no button.
    ASSERT_TRUE(Shown(screen.buttonUpgrade));
    const auto gun = *GameData::staticGunData->GetData(3);
    res->coin = gun.upgradeInfo[1] - 1;
    Click(screen.buttonUpgrade->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH COINS");
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(3), 1);
    res->coin = gun.upgradeInfo[1];
    Click(screen.buttonUpgrade->gameObject());
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(3), 2);
    EXPECT_EQ(res->coin, 0);
    GameData::playerGuns->items[3].level = static_cast<int>(gun.upgradeInfo.size());
    screen.UpdateWeaponInformation();
    EXPECT_FALSE(Shown(screen.buttonUpgrade));

    // A special gun holding 10 % of its load: refill costs the missing rounds only.
    Click(screen.tabs[1]->gameObject());
    EXPECT_EQ(screen.currentWeaponTab, WeaponTab::Special);
    EXPECT_EQ(screen.SelectedId(), 100) << "no special gun equipped: the first";
    GameData::playerGuns->ReceiveNewGun(100);
    const int full = GameData::staticGunData->GetBaseStats(100, 1)->Ammo();
    GameData::playerGuns->SetGunAmmo(100, full / 10);
    screen.UpdateWeaponInformation();
    const auto special = *GameData::staticGunData->GetData(100);
    EXPECT_EQ(screen.requireCoinBuyFullAmmo, special.ammoPrice * (full - full / 10));
    EXPECT_EQ(screen.textAmmo->GetColor(), upgrade_colors::kWarning);
    res->coin = screen.requireCoinBuyFullAmmo + 3;
    Click(screen.buttonBuyAmmo->gameObject());
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(100), full);
    EXPECT_EQ(res->coin, 3);
    Click(screen.buttonBuyAmmo->gameObject());
    EXPECT_EQ(TakeToast(), "GUN HAS MAX AMMO");
    EXPECT_EQ(res->coin, 3);

    // Grenades: one at a time, for their unit price.
    Click(screen.tabs[2]->gameObject());
    ASSERT_TRUE(Shown(screen.buttonBuyGrenade));
    const int have = GameData::playerGrenades->GetQuantityHave(500);
    res->coin = screen.requireCoinBuyPerGrenade - 1;
    Click(screen.buttonBuyGrenade->gameObject());
    EXPECT_EQ(TakeToast(), "NOT ENOUGH COINS");
    res->coin = screen.requireCoinBuyPerGrenade;
    Click(screen.buttonBuyGrenade->gameObject());
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(500), have + 1);
    EXPECT_EQ(res->coin, 0);
    EXPECT_FALSE(Shown(screen.buttonBuyMedal)) << "grenades are never sold for medals";
}

// Stats, grades and battle power come from the tables; equipping changes what the next stage
// uses; the screen opens on the rifles again.
TEST_F(UpgradeWeaponTest, StatsFollowTheTablesAndEquippingIsKept) {
    auto& screen = Open();
    const int level = GameData::playerGuns->GetGunLevel(0);
    const auto stats = GameData::staticGunData->GetBaseStats(0, level);
    EXPECT_EQ(screen.statRows[0].label->GetText(), "DAMAGE");
    EXPECT_EQ(screen.statRows[0].now->GetText(),
              std::to_string(RoundHalfEven(stats->Damage() * 10)));
    const char* grades[] = {"C", "B", "A", "S", "SS"};
    EXPECT_EQ(screen.statRows[0].grade->GetText(),
              grades[static_cast<int>(_StaticGunData::GetGradeDamage(stats->Damage()))]);
    EXPECT_NE(
        screen.textBattlePower->GetText().find(engine::Format(
            "{0:n0}", RoundHalfEven(GameData::staticGunData->GetBattlePower(0, level) * 100))),
        std::string::npos);

    GameData::playerGuns->ReceiveNewGun(1);
    screen.Refresh();
    screen.OnSelectWeaponCellView(1);
    EXPECT_FALSE(GameData::playerGuns->Find(1)->isNew) << "seen: no longer new";
    ASSERT_TRUE(Shown(screen.buttonEquip));
    Click(screen.buttonEquip->gameObject());
    EXPECT_EQ(ProfileManager::UserProfile()->gunNormalId.data(), 1);
    EXPECT_FALSE(Shown(screen.buttonEquip));

    Click(screen.tabs[3]->gameObject());
    EXPECT_EQ(screen.currentWeaponTab, WeaponTab::MeleeWeapon);
    screen.gameObject().SetActive(false);
    screen.gameObject().SetActive(true);
    EXPECT_EQ(screen.currentWeaponTab, WeaponTab::Rifle);
    EXPECT_EQ(screen.SelectedId(), 1);
}

// The hero beside the list uses whatever is selected on the dummy: a gun at its fire rate, a
// grenade every three seconds, a melee weapon at its attack rate; the dummy flashes and speaks.
TEST_F(UpgradeWeaponTest, ThePreviewHeroUsesTheSelectedWeaponOnTheDummy) {
    auto& screen = Open();
    RamboPreview* preview = screen.preview.Get();
    ASSERT_NE(preview, nullptr);
    DummyPreview& dummy = *preview->dummy;
    EXPECT_EQ(preview->Held(), RamboPreview::Holding::Gun);
    EXPECT_EQ(preview->HeldId(), 0);
    const float uziInterval = 1 / GameData::staticGunData->GetFireRate(0, 1);
    EXPECT_NEAR(preview->UseInterval(), uziInterval, 1e-4);
    Seconds(2);
    const int shots = preview->Uses();
    EXPECT_NEAR(shots, 2 / uziInterval, 2) << "one shot per fire interval";
    EXPECT_GE(dummy.hits, shots - 3) << "the bullets reach the dummy";
    EXPECT_LE(dummy.hits, shots);
    EXPECT_LE(preview->pool->MadeCount(), 6) << "bullets come back to their pool";

    // The inset camera shows the preview's rect of the screen.
    const auto rect = preview->area->ScreenRect();
    const engine::RectF px = preview->camera->PixelRect();
    EXPECT_NEAR(px.x, rect.x, 1);
    EXPECT_NEAR(px.y, rect.y, 1);
    EXPECT_NEAR(px.w, rect.w, 1);

    // An upgrade shows at once: the next level fires faster.
    ASSERT_TRUE(Shown(screen.buttonUpgrade));
    Click(screen.buttonUpgrade->gameObject());
    ASSERT_EQ(GameData::playerGuns->GetGunLevel(0), 2);
    EXPECT_NEAR(preview->UseInterval(), 1 / GameData::staticGunData->GetFireRate(0, 2), 1e-4);
    EXPECT_LT(preview->UseInterval(), uziInterval);

    // Another gun, picked with the pointer, at its own rate.
    screen.OnSelectWeaponCellView(3);
    EXPECT_EQ(preview->HeldId(), 3);
    EXPECT_NEAR(preview->UseInterval(), 1 / GameData::staticGunData->GetFireRate(3, 1), 1e-4);

    Click(screen.tabs[2]->gameObject());  // grenades
    EXPECT_EQ(preview->Held(), RamboPreview::Holding::Grenade);
    int before = dummy.hits;
    Seconds(6.5);
    EXPECT_EQ(dummy.hits - before, 2) << "a throw every three seconds, each one landing";

    Click(screen.tabs[3]->gameObject());  // melee weapons
    EXPECT_EQ(preview->Held(), RamboPreview::Holding::MeleeWeapon);
    before = dummy.hits;
    Seconds(3);
    const float swing = preview->UseInterval();
    EXPECT_NEAR(dummy.hits - before, 3 / swing, 1.5) << "every swing lands";
    ASSERT_NE(dummy.speech, nullptr);
    EXPECT_TRUE(std::string("Oops!! Oh nooo! Ratata").find(dummy.speech->text) !=
                std::string::npos);

    // A dialog over the screen hides the inset (it draws over the whole interface).
    popup->Show(
        "Sure?", "Question", framework::PopupType::YesNo, [] {}, [] {});
    engine.RunFrames(2);
    EXPECT_FALSE(preview->camera->Enabled());
    screen.gameObject().SetActive(false);
    EXPECT_FALSE(preview->gameObject().ActiveSelf()) << "closed with its screen";
}

}  // namespace
}  // namespace meta_test
