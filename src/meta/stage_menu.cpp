/*
 * Builds the campaign menu in code and carries a choice on it through to the game. Build makes the
 * canvas, the component and every button; the button callbacks hold a Ref to the component and
 * test it before calling in, so a late click on a destroyed menu does nothing. SelectDifficulty
 * only stores the choice, and SelectStage later combines it with the stage id, writes both to
 * GameData and starts the fade to the game scene. Notices and the quit question share the one
 * Popup, so this code recognises its own notice by the text shown.
 */
#include "meta/stage_menu.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "data/game_data.h"
#include "data/profile/quit_game.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/text/case.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/daily_checker.h"
#include "meta/daily_gift.h"
#include "meta/free_gift_controller.h"
#include "meta/popup.h"
#include "meta/quests/quests_controller.h"
#include "meta/setting.h"
#include "online/week_countdown_label.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;

namespace {

constexpr int kStagesPerRow = 8;
// Indexed by Difficulty cast to int, and Build casts its loop index back to Difficulty, so the
// order here must match the enum.
const char* const kDifficultyNames[] = {"NORMAL", "HARD", "CRAZY"};

const char* MapName(MapType map) {
    switch (map) {
        case MapType::Map_1_Desert:
            return sv::NAME_MAP_1_DESERT;
        case MapType::Map_2_Lab:
            return sv::NAME_MAP_2_LAB;
        default:
            return sv::NAME_MAP_3_JUNGLE;
    }
}

}  // namespace

// Reads the progress afresh on each call, but Build puts the result into a label once, so a
// button's stars stay as they were when the menu was built.
std::string StageMenu::StarText(const std::string& stageId) {
    std::string stars;
    const auto flags = GameData::playerCampaignStageProgress
                           ? GameData::playerCampaignStageProgress->GetProgress(stageId)
                           : std::vector<bool>(3, false);
    // A list shorter than three is padded with empty stars: flags {true} gives "★☆☆".
    for (size_t d = 0; d < 3; ++d) stars += d < flags.size() && flags[d] ? "★" : "☆";
    return stars;
}

void StageMenu::Build(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().backgroundColor = Color::FromRgba8(20, 24, 34);

    ui::Canvas& canvas = ui::CreateCanvas(scene, "Menu");
    auto& menu = canvas.gameObject().AddComponent<StageMenu>();
    Ref<StageMenu> self(menu);
    Transform& root = canvas.transform();
    ub::Panel(scene, root, "Background", Color::White(), "Art/Menu/background")
        .SetRaycastTarget(false);
    ub::Label(scene, root, "Title", "CAMPAIGN", 52, {0.5f, 0}, {800, 70}, {0, 56});

    // Difficulty choice.
    for (int d = 0; d < 3; ++d) {
        // The offset (d - 1) * 230 puts the three buttons at -230, 0 and 230 around the top
        // centre.
        ub::TextButton(
            scene, root, kDifficultyNames[d], kDifficultyNames[d], {0.5f, 0}, {200, 56},
            {(d - 1) * 230.0f, 130},
            [self, d] {
                if (self) self->SelectDifficulty(static_cast<Difficulty>(d));
            },
            Color::FromRgba8(70, 120, 200));
    }
    menu.difficultyLabel_ =
        Ref<ui::Text>(ub::Label(scene, root, "Difficulty", "", 24, {0.5f, 0}, {600, 36}, {0, 178}));

    // The stages, one row per map in table order.
    ui::Button* first = nullptr;
    if (GameData::staticCampaignStageData) {
        std::vector<MapType> maps;
        std::map<MapType, int> perMap;
        for (const auto& stage : *GameData::staticCampaignStageData) {
            // A stage id that comes up again in the table is skipped, so each stage gets one
            // button and one entry in stageIds_.
            if (std::find(menu.stageIds_.begin(), menu.stageIds_.end(), stage.stageNameId) !=
                menu.stageIds_.end())
                continue;
            menu.stageIds_.push_back(stage.stageNameId);
            auto mapIt = std::find(maps.begin(), maps.end(), stage.map);
            if (mapIt == maps.end()) {
                maps.push_back(stage.map);
                // The map is already in the list here, hence the - 1: the first heading lies at
                // 230 and the second at 380, each 70 above its row of buttons.
                ub::Label(scene, root, std::string("Map ") + MapName(stage.map), MapName(stage.map),
                          26, {0.5f, 0}, {1100, 34}, {0, 230 + 150.0f * (maps.size() - 1)},
                          ui::TextAnchor::MiddleLeft);
            }
            // The row is that of the map added last, not of this stage's map, so the table has to
            // keep the stages of one map together.
            const size_t row = maps.size() - 1;
            const int inRow = perMap[stage.map]++;
            // 3.5 is half of kStagesPerRow - 1 and centres a full row: column 0 lands at -483 and
            // column 7 at 483. Change the two together.
            const Vec2 at{(static_cast<float>(inRow % kStagesPerRow) - 3.5f) * 138,
                          300 + 150.0f * row};
            const std::string id = stage.stageNameId;
            // ShowNotice finds this button again by the object name "Stage " plus the id, so the
            // name must keep that form.
            auto& button = ub::TextButton(scene, root, "Stage " + id, id, {0.5f, 0}, {120, 84}, at,
                                          [self, id] {
                                              if (self) self->SelectStage(id);
                                          });
            if (!first) first = &button;
            auto& stars = ub::Label(scene, button.transform(), "Stars", StarText(id), 20, {0.5f, 1},
                                    {120, 26}, {0, 6});
            stars.SetColor(Color::FromRgba8(255, 214, 92));
        }
    }

    ub::TextButton(scene, root, "Settings", "SETTINGS", {1, 0}, {200, 60}, {-20, 20}, [self] {
        if (self) self->OpenSettings();
    });
    ub::TextButton(
        scene, root, "Quit", "QUIT", {0, 0}, {160, 60}, {20, 20},
        [self] {
            if (self) self->AskQuit();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    online::WeekCountdownLabel::Mount(scene, root, {1, 0}, {-20, 84});
    menu.setting_ = Ref<Component>(&Setting::Create(scene, root));
    // The day's gifts: the daily gift opens itself once the daily check finds one waiting.
    DailyChecker::Mount(canvas.gameObject());
    auto& dailyGift = DailyGift::Mount(scene, root);
    auto& freeGifts = FreeGiftController::Mount(scene, root);
    ub::TextButton(scene, root, "Daily Gift", "DAILY GIFT", {1, 0}, {200, 60}, {-460, 20},
                   [gift = Ref<DailyGift>(dailyGift)] {
                       if (gift) gift->Open();
                   });
    auto& freeButton = ub::TextButton(scene, root, "Free Gifts", "FREE GIFTS", {1, 0}, {200, 60},
                                      {-240, 20}, [gifts = Ref<FreeGiftController>(freeGifts)] {
                                          if (gifts) gifts->Open();
                                      });
    auto& badge =
        ub::Label(scene, freeButton.transform(), "Badge", "!", 30, {1, 0}, {34, 34}, {-4, 4});
    badge.SetColor(Color::FromRgba8(255, 80, 70));
    freeGifts.SetBadge(&badge.gameObject());
    // The quest screen and its badge: claimable daily quests plus achievements.
    auto& quests = QuestsController::Build(scene, root);
    auto& questButton = ub::TextButton(scene, root, "Quests", "QUESTS", {1, 0}, {200, 60},
                                       {-680, 20}, [panel = Ref<QuestsController>(quests)] {
                                           if (panel) panel->Show();
                                       });
    auto& questBadge =
        ub::Label(scene, questButton.transform(), "Badge", "", 26, {1, 0}, {44, 34}, {-4, 4});
    questBadge.SetColor(Color::FromRgba8(255, 80, 70));
    // Sets the badge to the number waiting, or to an empty text when there is none, which leaves
    // the label in place but blank.
    quests.onNotificationChanged = [label = Ref<ui::Text>(questBadge)] {
        const int count = QuestsController::CheckNotification();
        if (label) label->SetText(count > 0 ? std::to_string(count) : "");
    };
    // Called once by hand so that the badge is right before the first change is reported.
    quests.onNotificationChanged();
    // Over every button of the menu.
    quests.transform().SetAsLastSibling();
    if (auto* ui = ui::UiModule::Find())
        ui->AddBackHandler(menu, [self] {
            if (self) self->AskQuit();
        });
    // Gives keyboard and gamepad players a starting point; with no stage table there is no button
    // to select.
    if (first)
        if (auto* ui = Engine::Current().GetModule<ui::UiModule>()) ui->Select(first);
}

// setting_ is held as a plain Component because the header only forward-declares Setting. Build
// stores nothing but a Setting in it, which is what makes the downcast valid; an empty Ref gives
// null.
Setting* StageMenu::GetSetting() const {
    return static_cast<Setting*>(setting_.Get());
}

// The label is built empty, so the default difficulty goes through SelectDifficulty to fill it.
void StageMenu::Start() {
    SelectDifficulty(Difficulty::Normal);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayMusic(sv::SOUND_MUSIC_MENU);
}

void StageMenu::SelectDifficulty(Difficulty difficulty) {
    difficulty_ = difficulty;
    if (difficultyLabel_)
        difficultyLabel_->SetText(std::string("DIFFICULTY: ") +
                                  kDifficultyNames[static_cast<int>(difficulty)]);
}

void StageMenu::SelectStage(const std::string& stageId) {
    // With no check installed the problem list is empty and the stage counts as playable.
    if (const auto problems =
            stageCheck_ ? stageCheck_(stageId, gameObject().scene()) : std::vector<std::string>{};
        !problems.empty()) {
        spdlog::error("Menu: stage {} cannot be built", stageId);
        for (const std::string& problem : problems) spdlog::error("  {}", problem);
        ShowNotice("STAGE " + stageId + " CANNOT BE PLAYED: ITS CONTENT IS MISSING OR BROKEN.",
                   stageId);
        return;
    }
    GameData::mode = GameMode::Campaign;
    // Mode and stage are written before the fade begins, as the game scene takes its stage from
    // GameData. Without a SceneFading instance they are set but no scene is loaded.
    GameData::currentStage = StageData{stageId, difficulty_};
    if (auto* fading = framework::SceneFading::Instance())
        fading->FadeOutAndLoadScene(sv::SCENE_GAME_PLAY, true);
}

void StageMenu::ShowNotice(const std::string& text, const std::string& stageId) {
    Popup* popup = Popup::Instance();
    if (!popup) return;
    Ref<StageMenu> self(this);
    // Kept in upper case because IsNoticeShown compares it letter for letter with the popup's
    // content.
    noticeText_ = ToUpperInvariant(text);
    popup->Show(text, "Notice", framework::PopupType::Ok, [self, stageId] {
        // Back to the stage that was refused, for keyboard and gamepad players.
        if (!self) return;
        if (Transform* button = self->transform().Find("Stage " + stageId))
            if (auto* ui = ui::UiModule::Find())
                ui->Select(button->gameObject().GetComponent<ui::Button>());
    });
}

// The popup is shared with other messages, such as the quit question, so a remembered text alone
// proves nothing: the popup must be showing that very text.
bool StageMenu::IsNoticeShown() const {
    const Popup* popup = Popup::Instance();
    return popup && !noticeText_.empty() && popup->ContentText() == noticeText_;
}

std::string StageMenu::NoticeText() const {
    return IsNoticeShown() ? noticeText_ : std::string();
}

void StageMenu::CloseNotice() {
    // Answers the popup as its OK button would. IsNoticeShown has already established that the
    // popup exists.
    if (IsNoticeShown()) Popup::Instance()->Yes();
}

void StageMenu::AskQuit() {
    if (Popup* popup = Popup::Instance())
        popup->Show("Do you want to leave the game?", "Quit", framework::PopupType::YesNo,
                    [] { QuitGame(); });
}

void StageMenu::OpenSettings() {
    if (Setting* setting = GetSetting()) setting->Show();
}
