/*
 * Drives the settings panel in the running Menu scene and compares what it shows with the sound,
 * the advert controller and the player's records. A test opens the panel through the fixture, acts
 * on it, then reads the live records in GameData and the stored values behind ProfileManager.
 * Where a choice has to last, a second store is opened on the same data directory and read back,
 * which stands for a new run of the game. Tests that initialise the profile manager on such a
 * store shut it down before they end.
 */
#include <gtest/gtest.h>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/json/json.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/instant_loading.h"
#include "framework/scene_fading.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/menu/map_chooser.h"
#include "meta/setting.h"
#include "online/ads/ad_controller.h"
#include "support/scoped_temp_dir.h"

namespace meta_test {
namespace {

class SettingTest : public GameSceneTest {
  protected:
    // Goes through Login first, then loads Menu directly and gives it one frame before looking for
    // its MainMenu. The checks are EXPECT and not ASSERT because a fatal assertion cannot be used
    // in a function that returns a value. The reference belongs to the menu of the current scene,
    // so it must not be used after the scene has been loaded again.
    Setting& OpenMenuSettings() {
        StartGame();
        EXPECT_TRUE(RunUntilScene("Login", 5));
        engine.Scenes().LoadScene("Menu");
        EXPECT_TRUE(RunUntilScene("Menu", 3));
        engine.RunFrames(1);
        auto* menu = engine.ActiveScene().FindObjectOfType<MainMenu>();
        menu->OpenSettings();
        return *menu->GetSetting();
    }
    // A new run on the same store: the records booted again from what was flushed.
    void Relaunch() {
        // The order matters: the old storage is closed before its directory is opened again, and
        // the live records are cleared before the boot. What GameData holds afterwards therefore
        // comes from the store or the templates and is not left over from memory.
        ProfileStorage::Close();
        GameData::Clear();
        relaunched.Open(dataDir.path());
        ProfileManager::Init(relaunched, build_settings::kProfilePassword,
                             build_settings::kProfileSalt);
        BootDataLoader::Load();
    }

    // A member and not a local of Relaunch, so the store still exists while the test reads the
    // profile booted from it and until the test calls ProfileManager::Shutdown.
    engine::PrefsStore relaunched;
};

TEST_F(SettingTest, SlidersShowTheStoredVolumesDriveTheSoundAndAreSavedOnClose) {
    ProfileStorage::Open(dataDir.path().string());
    // Only the music volume is changed, so the two sliders must show different values and a mix-up
    // between them would be noticed.
    ProfileManager::UserProfile()->musicVolume.Set(0.3f);
    Setting& setting = OpenMenuSettings();
    ASSERT_TRUE(setting.IsShown());
    EXPECT_FLOAT_EQ(setting.music()->Value(), 0.3f);
    EXPECT_FLOAT_EQ(setting.sound()->Value(), 1.0f);
    EXPECT_EQ(setting.VersionText(), "v1.02");

    // Moving the slider changes the audible volume at once, while the profile keeps 1.0 until Hide
    // writes 0.4 into it.
    setting.sound()->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundSource("Sfx")->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(ProfileManager::UserProfile()->soundVolume, 1.0f);  // stored on close
    setting.Hide();
    EXPECT_FALSE(setting.IsShown());
    EXPECT_FLOAT_EQ(ProfileManager::UserProfile()->soundVolume, 0.4f);

    // On disk: a new profile on a reopened store reads it back.
    ProfileStorage::Close();
    engine::PrefsStore store;
    store.Open(dataDir.path());
    ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    EXPECT_FLOAT_EQ(ProfileManager::UserProfile()->soundVolume, 0.4f);
    EXPECT_FLOAT_EQ(ProfileManager::UserProfile()->musicVolume, 0.3f);
    // Shut down while the local store still exists, since it is destroyed at the end of this test.
    ProfileManager::Shutdown();
}

TEST_F(SettingTest, EachVolumeFillsItsOwnRowAndMuteIsShownNotHidden) {
    struct Case {
        bool mute;
        float sound, music;
    };
    ProfileStorage::Open(dataDir.path().string());
    Setting& setting = OpenMenuSettings();
    // Gives the screen rectangle of the component's own object or, with a name, of that direct
    // child. The named child must exist and have a RectTransform, as neither is checked here.
    const auto rectOf = [](engine::Component& c, const char* child = nullptr) {
        engine::Transform* t = child ? c.transform().Find(child) : &c.transform();
        return t->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    // The middle case is muted with both volumes above zero, so a slider that showed 0 for silence
    // would fail. The last case takes the two ends of the range: a fill as wide as its row and one
    // with no width.
    for (const Case c : {Case{false, 0.3f, 0.8f}, Case{true, 0.6f, 0.2f}, Case{false, 1, 0}}) {
        SCOPED_TRACE(c.mute ? "--mute" : "sound on");
        // Hide comes before the new values because closing stores what the sliders show. Done the
        // other way round, it would overwrite the volumes set below.
        setting.Hide();
        ProfileManager::UserProfile()->soundVolume.Set(c.sound);
        ProfileManager::UserProfile()->musicVolume.Set(c.music);
        engine.GetModule<engine::AudioModule>()->SetMasterMute(c.mute);
        setting.Show();
        engine.RunFrames(1);
        for (auto [slider, value] :
             {std::pair{setting.sound(), c.sound}, std::pair{setting.music(), c.music}}) {
            const engine::ui::UiRect row = rectOf(*slider), fill = rectOf(*slider, "Fill");
            EXPECT_FLOAT_EQ(slider->Value(), value) << "the stored volume, muted or not";
            EXPECT_FLOAT_EQ(fill.y, row.y) << "the fill stays in its own row";
            EXPECT_FLOAT_EQ(fill.h, row.h);
            EXPECT_FLOAT_EQ(fill.x, row.x);
            // The width is the volume's share of the row, within half a unit: a row 200 wide at
            // volume 0.3 needs a fill of about 60.
            EXPECT_NEAR(fill.w, row.w * value, 0.5f);
            const engine::Color colour = slider->transform()
                                             .Find("Fill")
                                             ->gameObject()
                                             .GetComponent<engine::ui::Image>()
                                             ->GetColor();
            // Red equal to blue is taken as the sign of grey. Comparing that result with the mute
            // flag checks both directions at once, so a grey fill with the sound on fails as well.
            EXPECT_EQ(colour.r == colour.b, c.mute) << "grey when muted, orange otherwise";
        }
        // The note must be found in every case, muted or not; only its active state follows the
        // mute flag.
        engine::Transform* note = setting.transform().Find("Panel/Box/Muted");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->gameObject().ActiveInHierarchy(), c.mute);
    }
}

TEST_F(SettingTest, BreaksAndBannersAreOffUntilSwitchedOnAndTheChoiceIsKept) {
    Setting& setting = OpenMenuSettings();
    auto* ads = online::AdController::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(setting.breaks() && setting.banners());
    EXPECT_FALSE(setting.breaks()->IsOn());
    EXPECT_FALSE(setting.banners()->IsOn());
    EXPECT_FALSE(ads->useInterstital);
    setting.breaks()->SetIsOn(true);
    EXPECT_TRUE(ads->useInterstital);
    EXPECT_FALSE(ads->useBanner);
    // Switched on and off again, so the stored choice has to follow the latest state and not just
    // the first change.
    setting.banners()->SetIsOn(true);
    setting.banners()->SetIsOn(false);

    // This store is opened while the game is still running, so it sees the toggles only if they
    // were written out when they were made, without waiting for the panel to close.
    engine::PrefsStore reopened;
    reopened.Open(dataDir.path());
    EXPECT_EQ(reopened.GetInt(online::AdController::kInterstitialsKey), 1);
    EXPECT_EQ(reopened.GetInt(online::AdController::kBannersKey), 0);
    // The flag is cleared first so that the final check depends on ApplySettings. Otherwise the
    // true left by the toggle above would satisfy it.
    ads->SetUseInterstitial(false);
    ads->ApplySettings(reopened);
    EXPECT_TRUE(ads->useInterstital) << "the next run starts with the stored choice";
}

TEST_F(SettingTest, ResetProgressRebuildsEveryRecordFromItsTemplateAndReopensTheMenu) {
    Setting& setting = OpenMenuSettings();
    // Taken before any change, while the record still has the amount a new player starts with. It
    // is the expected value after the reset and again after the relaunch.
    const auto templateCoins = GameData::playerResources->coin;
    GameData::playerResources->ReceiveCoin(5000);
    GameData::playerProfile->exp += 777;  // in memory only, as a later save would write it
    GameData::playerProfile->Save();
    GameData::playerCampaignStageProgress->items.InsertOrAssign("1.1", {true, true, false});
    GameData::playerCampaignStageProgress->Save();
    ProfileManager::UserProfile()->gunSpecialId.Set(105);

    // Asking only opens the dialog; the records are rebuilt by the positive answer.
    setting.AskResetProgress();
    EXPECT_FALSE(setting.DialogText().empty());
    setting.AnswerDialog(true);

    EXPECT_EQ(GameData::playerResources->coin, templateCoins);
    EXPECT_EQ(GameData::playerProfile->exp, 0);
    EXPECT_TRUE(GameData::playerCampaignStageProgress->items.empty());
    EXPECT_EQ(ProfileManager::UserProfile()->gunSpecialId, -1);
    // Every record key holds its template again, on disk.
    const auto stored = ProfileManager::UserProfile()->playerProfile.data();
    // Both sides are compared as parsed JSON, so differences in spacing between the stored text
    // and the template do not count.
    EXPECT_EQ(engine::ParseJson(stored),
              RequireJsonResource<engine::Json>("JSON/New Player Data/new_player_profile"));

    // Reopens "Menu" through a 2-second fade.
    auto* fading = framework::SceneFading::Instance();
    ASSERT_TRUE(fading->isFading());
    // The scene changes at the middle of the fade. At 0.9 s the old menu is still there behind a
    // nearly opaque cover, at 1.1 s the menu is a new object, and at 2.1 s the fade has ended.
    Seconds(0.9f);
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_GT(fading->Alpha(), 0.8f);
    // Has to be read before the one-second mark. Afterwards the pointer serves only for comparison
    // and is not dereferenced.
    auto* before = engine.ActiveScene().FindObjectOfType<MainMenu>();
    Seconds(0.2f);
    EXPECT_NE(engine.ActiveScene().FindObjectOfType<MainMenu>(), before);  // a fresh menu
    Seconds(1.0f);
    EXPECT_FALSE(fading->isFading());
    EXPECT_FLOAT_EQ(fading->Alpha(), 0);

    // A new run on the same store starts from the templates too.
    Relaunch();
    EXPECT_EQ(GameData::playerResources->coin, templateCoins);
    EXPECT_TRUE(GameData::playerCampaignStageProgress->items.empty());
    ProfileManager::Shutdown();
}

TEST_F(SettingTest, DecliningResetKeepsProgress) {
    Setting& setting = OpenMenuSettings();
    GameData::playerResources->ReceiveCoin(5000);
    // Read after the 5000 coins are added, so a reset carried out in spite of the refusal would
    // change the amount.
    const auto coins = GameData::playerResources->coin;
    setting.AskResetProgress();
    setting.AnswerDialog(false);
    EXPECT_EQ(GameData::playerResources->coin, coins);
    EXPECT_TRUE(setting.IsShown());
}

TEST_F(SettingTest, BackupAndRestoreConfirmThenSayTheyAreOffline) {
    Setting& setting = OpenMenuSettings();
    setting.AskBackup();
    EXPECT_EQ(setting.DialogText(), "DO YOU WANT TO SAVE CURRENT GAME DATA?");
    // The first yes confirms the question and brings up the offline notice in the same dialog; the
    // second yes dismisses that notice.
    setting.AnswerDialog(true);
    EXPECT_NE(setting.DialogText().find("OFFLINE"), std::string::npos);
    setting.AnswerDialog(true);
    EXPECT_EQ(setting.DialogText(), "");

    setting.AskRestore();
    EXPECT_EQ(setting.DialogText(), "DO YOU WANT TO REPLACE CURRENT GAME DATA WITH PREVIOUS ONE?");
    setting.AnswerDialog(false);  // declining reopens the settings
    EXPECT_TRUE(setting.IsShown());
    EXPECT_EQ(setting.DialogText(), "");

    setting.AskRestore();
    setting.AnswerDialog(true);
    auto* overlay = framework::InstantLoading::Instance();
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_NE(setting.DialogText().find("OFFLINE"), std::string::npos);
    // The loading overlay raised by the restore goes away by itself within this time; no further
    // answer is given to the dialog.
    Seconds(2.1f);
    EXPECT_FALSE(overlay->IsShown());
}

// Every item of the static tables at its last level, every stage cleared at every difficulty and
// every star box claimed: what MaxData promises, checked against the tables themselves.
void ExpectAMaxedPlayer() {
    // Levels count from 1 and upgradeInfo has one element per level, so its size is the last
    // level: five elements mean level 5.
    for (const auto& [id, gun] : *GameData::staticGunData)
        EXPECT_EQ(GameData::playerGuns->GetGunLevel(id), static_cast<int>(gun.upgradeInfo.size()))
            << "gun " << id;
    for (const auto& [id, grenade] : *GameData::staticGrenadeData)
        EXPECT_EQ(GameData::playerGrenades->GetGrenadeLevel(id),
                  static_cast<int>(grenade.upgradeInfo.size()))
            << "grenade " << id;
    for (const auto& [id, melee] : *GameData::staticMeleeWeaponData)
        EXPECT_EQ(GameData::playerMeleeWeapons->GetMeleeWeaponLevel(id),
                  static_cast<int>(melee.upgradeInfo.size()))
            << "melee weapon " << id;
    for (const auto& [id, rambo] : *GameData::staticRamboData)
        EXPECT_EQ(GameData::playerRambos->GetRamboLevel(id),
                  static_cast<int>(rambo.upgradeInfo.size()))
            << "character " << id;
    // Stages of the same map look up the same star boxes, so a map is checked once for each of its
    // stages.
    for (const auto& stage : *GameData::staticCampaignStageData) {
        EXPECT_EQ(GameData::playerCampaignStageProgress->GetProgress(stage.stageNameId),
                  (ProgressFlags{true, true, true}))
            << stage.stageNameId;
        const auto* boxes = GameData::playerCampaignRewardProgress->Find(stage.map);
        // A fatal assertion leaves only this helper, not the test that called it. It keeps the
        // null pointer from being dereferenced on the next line.
        ASSERT_NE(boxes, nullptr);
        EXPECT_EQ(*boxes, (ProgressFlags{true, true, true}));
    }
    for (const auto& [type, booster] : *GameData::staticBoosterData)
        EXPECT_GE(GameData::playerBoosters->GetQuantityHave(type), 99);
    EXPECT_GE(GameData::playerResources->coin, 1'000'000);
    EXPECT_GE(GameData::playerResources->gem, 10'000);
}

TEST_F(SettingTest, MaxDataMakesAMaxedPlayerThatOutlivesTheRun) {
    if (!build_settings::kDeveloper) GTEST_SKIP() << "not a developer build";
    Setting& setting = OpenMenuSettings();
    EXPECT_NE(setting.transform().Find("Panel/Box/Max Data"), nullptr);
    // Something is put into this record beforehand, so the check after MaxData shows that the call
    // itself changed it.
    ProfileManager::UserProfile()->playerCampaignProgessData.Set("{\"0\": {}}");

    ASSERT_TRUE(setting.MaxData());
    ExpectAMaxedPlayer();
    EXPECT_EQ(ProfileManager::UserProfile()->playerCampaignProgessData.data(), "");
    EXPECT_FALSE(setting.IsShown());
    Seconds(2.1f);
    EXPECT_EQ(ActiveName(), "Menu");
    // Looked up only after the wait, because a pointer taken earlier could belong to a menu that
    // has since been replaced.
    auto* menu = engine.ActiveScene().FindObjectOfType<MainMenu>();
    menu->ShowCampaign();
    engine.RunFrames(1);
    EXPECT_EQ(menu->Map()->FindStage("3.8")->StarsLit(), 3);

    // Stored and flushed: a new run on the same store reads the same player.
    Relaunch();
    ExpectAMaxedPlayer();
    ProfileManager::Shutdown();
}

TEST_F(SettingTest, WithoutTheDeveloperFlagThereIsNoMaxData) {
    OpenMenuSettings();
    const auto coins = GameData::playerResources->coin;
    // The last argument turns the developer option off for this panel alone, so the test covers
    // that path even in a developer build, beside the menu's own panel.
    Setting& plain = Setting::Create(engine.ActiveScene(),
                                     engine.ActiveScene().Find("Menu")->transform(), false);
    EXPECT_EQ(plain.transform().Find("Panel/Box/Max Data"), nullptr);
    // The call itself must refuse too; leaving out the button is not enough.
    EXPECT_FALSE(plain.MaxData());
    EXPECT_EQ(GameData::playerResources->coin, coins);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(0), 1);
}

TEST_F(SettingTest, MaxDataChangesNothingWhenOneOfItsTextsIsMissing) {
    if (!build_settings::kDeveloper) GTEST_SKIP() << "not a developer build";
    Setting& setting = OpenMenuSettings();
    const auto coins = GameData::playerResources->coin;
    const auto storedGuns = ProfileManager::UserProfile()->playerGunData.data();
    // A resource root holding seven of the eight texts: the last one read is missing.
    test_support::ScopedTempDir root;
    const auto shipped = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
    // copy_file does not create parent directories, so the folder has to exist before the loop.
    std::filesystem::create_directories(root.path() / "JSON/TMP");
    // The names are C strings, so they are turned into std::string to compare their text and not
    // their addresses.
    for (const char* resource : Setting::kMaxDataResources)
        if (std::string(resource) != "JSON/TMP/max_booster_data")
            std::filesystem::copy_file(shipped / (std::string(resource) + ".json"),
                                       root.path() / (std::string(resource) + ".json"));
    engine::resources().SetRoot(root.path());

    // A non-fatal check, so that the shipped root below is put back even when it fails and later
    // tests still find their resources. With the gap in the last text, a MaxData that applied each
    // text as it was read would already have changed the guns or coins.
    EXPECT_FALSE(setting.MaxData());
    engine::resources().SetRoot(shipped);
    EXPECT_EQ(GameData::playerResources->coin, coins);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(0), 1);
    EXPECT_EQ(ProfileManager::UserProfile()->playerGunData.data(), storedGuns);
    EXPECT_TRUE(setting.IsShown());
}

}  // namespace
}  // namespace meta_test
