/*
 * Builds the victory panel hidden; Open then fills it with the stage's difficulty, stars and
 * rewards. The reward list is copied into winRewards, which both the cells and the later video
 * bonus read, so Open has to come before either. A finished video leads through a short delay to
 * DelayReward, which hands out the stored list and draws the cells again. The next-stage button
 * leaves by setting the menu's destination and loading the menu scene.
 */
#include "modes/hud_win.h"

#include "data/game_data.h"
#include "data/menu_navigation.h"
#include "data/player/reward_utils.h"
#include "engine/ui/ui_objects.h"
#include "engine/util/random.h"
#include "framework/component_actions.h"
#include "framework/event_dispatcher.h"
#include "framework/screenshot_share.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "modes/campaign_adverts.h"

namespace sv = framework::StaticValue;
namespace ub = framework::ui_builders;

namespace {

// Six cells 122 apart are centred by the (i - 2.5) factor in Build, which puts them from x = -305
// to x = 305.
constexpr int kRewardCellCount = 6;
constexpr float kRewardCellSpacing = 122, kRewardCellsY = 252;
// The order must follow the numeric values of the difficulty enum, because Open compares a label's
// index with that value.
constexpr const char* kDifficultyNames[] = {"NORMAL", "HARD", "CRAZY"};

using framework::SetActive;

}  // namespace

HudWin& HudWin::Build(engine::Scene& scene, engine::Transform& parent) {
    auto& hud = AddPanel<HudWin>(scene, parent, "Hud Win");
    engine::Transform& c = hud.BuildFrame({820, 560});
    ub::Label(scene, c, "Title", "MISSION COMPLETE", 52, {0.5f, 0}, {780, 80}, {0, 50});
    // All three labels share one position; Open leaves just the one for the stage's difficulty
    // active.
    for (int d = 0; d < 3; ++d) {
        auto& label = ub::Label(scene, c, kDifficultyNames[d], kDifficultyNames[d], 28, {0.5f, 0},
                                {300, 40}, {0, 105});
        hud.difficultyIcons.emplace_back(label.gameObject());
    }
    // The factor (i - 1) puts the stars at x = -120, 0 and 120. Open switches only the lit
    // pictures, so the unlit one shows wherever a star was not earned.
    for (int i = 0; i < 3; ++i) {
        // The unlit star stays behind the lit one.
        const engine::Vec2 at{(i - 1) * 120.0f, 140};
        ub::Picture(scene, c, "Star Slot " + std::to_string(i), "Art/Campaign/star_off", {0.5f, 0},
                    {96, 96}, at);
        auto& star = ub::Picture(scene, c, "Star " + std::to_string(i), "Art/Campaign/star",
                                 {0.5f, 0}, {96, 96}, at);
        hud.stars.emplace_back(star.gameObject());
    }
    for (int i = 0; i < kRewardCellCount; ++i)
        hud.rewardCells.push_back(
            RewardCell::Create(scene, c, "Reward " + std::to_string(i),
                               {(i - 2.5f) * kRewardCellSpacing, kRewardCellsY}));
    // The four navigation buttons share this parent, so they can be shown or hidden together
    // through `buttons`.
    engine::ui::RectTransform& row = engine::ui::CreateUiObject(scene, "Buttons", c);
    row.Place({0.5f, 1}, {800, 90}, {0, -60});
    hud.buttons = engine::Ref<engine::GameObject>(row.gameObject());
    hud.BuildHomeButton(row.transform(), {0.5f, 0.5f}, {170, 72}, {-285, 0});
    hud.btnSelectStage = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, row.transform(), "Select Stage", "STAGES", {0.5f, 0.5f}, {170, 72},
                       {-95, 0}, [&hud] { hud.SelectStage(); }));
    hud.btnRetry = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, row.transform(), "Retry", "RETRY", {0.5f, 0.5f}, {170, 72}, {95, 0},
                       [&hud] { hud.Retry(); }));
    hud.btnNextStage = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, row.transform(), "Next Stage", "NEXT", {0.5f, 0.5f}, {170, 72},
                       {285, 0}, [&hud] { hud.NextStage(); }, {0.2f, 0.65f, 0.3f, 1}));
    hud.btnWatchAds = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Watch Ads", "x2 REWARDS", {1, 0}, {220, 64}, {-40, 230},
                       [&hud] { hud.WatchAdsX2Reward(); }, {0.8f, 0.3f, 0.7f, 1}));
    // Sharing a victory saves the picture of it to the player's Pictures folder.
    ub::TextButton(scene, c, "Share", "SHARE", {0, 0}, {150, 56}, {40, 160},
                   [&hud] { framework::ScreenshotShare::Share(hud.scene()); },
                   {0.25f, 0.5f, 0.85f, 1});
    // Follows the creation of the next-stage button, as its reference is still empty before that.
    hud.focus->SetDefault(hud.btnNextStage.Get());
    hud.panel.Get()->SetActive(false);
    return hud;
}

void HudWin::Open(const RewardList& rewards) {
    // A copy, because the rewards are needed again after a video, long after this call has
    // returned.
    winRewards = rewards;
    Show();
    // Stars stand for difficulty: value 0 lights one star and value 2 lights all three, while
    // exactly one label matches.
    const int difficulty = static_cast<int>(GameData::currentStage.difficulty);
    for (size_t i = 0; i < stars.size(); ++i)
        SetActive(stars[i], static_cast<int>(i) <= difficulty);
    for (size_t i = 0; i < difficultyIcons.size(); ++i)
        SetActive(difficultyIcons[i], static_cast<int>(i) == difficulty);
    ShowHomeNotification();
    ShowRewards();
    SetActive(buttons, true);
    SetIngameControlsShown(false);
    PlaySfx(sv::SOUND_SFX_TEXT_TYPING);
    // Drawn whether or not a video can be shown, so a run's random draws do not depend on the
    // advertising service.
    const bool offer = engine::Random::RangeInclusive(1, 100) <= kWatchAdsChancePercent;
    if (engine::ui::Button* ads = btnWatchAds.Get()) {
        // The button needs both the lucky draw and an available video. It is made interactable
        // again because an earlier video request may have left it disabled.
        ads->gameObject().SetActive(offer && CampaignAdverts::HasRewardedVideo());
        ads->SetInteractable(true);
    }
}

void HudWin::ShowRewards() {
    RewardCell::ShowRow(rewardCells, winRewards, kRewardCellSpacing, kRewardCellsY);
}

// Adds one for each star whose own active flag is set, so the count does not depend on the panel
// being visible; an empty reference adds nothing.
int HudWin::StarsShown() const {
    int n = 0;
    for (const auto& star : stars) n += star && star->ActiveSelf();
    return n;
}

void HudWin::NextStage() {
    PlayClick();
    // The menu opens the map of the stage after this one, with its sheet open.
    MenuNavigation::mainMenu = MainMenuNavigation::OpenWorldMap;
    // Both destinations are needed, the world map as the menu's page and the next stage as the
    // map's target, and both are written before the scene opens.
    MenuNavigation::worldMap = WorldMapNavigation::NextStageFromGame;
    OpenScene(sv::SCENE_MENU);
}

void HudWin::WatchAdsX2Reward() {
    PlayClick();
    // Blocks a second request while the video is pending; only an unfinished video turns the
    // button on again.
    if (engine::ui::Button* ads = btnWatchAds.Get()) ads->SetInteractable(false);
    // The player may leave this scene before the video ends, and the callback then finds no panel
    // and does nothing.
    engine::Ref<HudWin> self(this);
    CampaignAdverts::ShowRewardedVideo([self](bool finished) {
        HudWin* hud = self.Get();
        if (!hud) return;
        if (finished)
            hud->Invoke("DelayReward", kDelayRewardSeconds, [hud] { hud->DelayReward(); });
        else if (engine::ui::Button* ads = hud->btnWatchAds.Get())
            ads->SetInteractable(true);
    });
}

// Runs kDelayRewardSeconds after a finished video. The event goes out before the rewards are
// received.
void HudWin::DelayReward() {
    framework::PostEvent<framework::EventID::ViewAdsx2CoinEndGame>(true);
    // Hidden so that the bonus cannot be claimed a second time from the same victory.
    if (engine::ui::Button* ads = btnWatchAds.Get()) ads->gameObject().SetActive(false);
    SetActive(buttons, true);
    RewardUtils::Receive(winRewards);
    // Fills the cells from winRewards once more, after the event and the payout.
    ShowRewards();
    PlaySfx(sv::SOUND_SFX_GET_REWARD);
}
