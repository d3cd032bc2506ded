/*
 * Builds the menu scene and decides which of its screens is in front. Build creates the panels
 * under one root and finds them again by name; the Show methods switch them, and Back closes
 * whatever lies on top, one layer per press. Start opens the screen asked for through
 * `navigation`, then refreshes stamina, badges and the button row. Events drive the rest: a new
 * day opens the daily gift, and a tournament start runs through StartChallenge and EnterTournament
 * before PlaySurvival leaves the scene. Callbacks that may outlive the menu hold a Ref and test it
 * first.
 */
#include "meta/menu/main_menu.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "data/profile/quit_game.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs_store.h"
#include "engine/text/case.h"
#include "engine/time/time.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/instant_loading.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"
#include "framework/ui_builders.h"
#include "meta/chat/chat_panel.h"
#include "meta/daily_checker.h"
#include "meta/daily_gift.h"
#include "meta/free_gift_controller.h"
#include "meta/menu/header.h"
#include "meta/menu/map_chooser.h"
#include "meta/menu/stage_information.h"
#include "meta/menu/stamina_refill.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "meta/quests/quests_controller.h"
#include "meta/setting.h"
#include "meta/shop/shop_controller.h"
#include "meta/tournament/hud_tournament_ranking.h"
#include "meta/upgrade/upgrade_skill_controller.h"
#include "meta/upgrade/upgrade_soldier_controller.h"
#include "meta/upgrade/upgrade_weapon_controller.h"
#include "online/master_info.h"
#include "online/tournament/tournament_service.h"
#include "online/week_countdown_label.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kCampaign = "Campaign";
constexpr const char* kSoldier = "Soldier";
constexpr const char* kWeapons = "Weapons";
constexpr const char* kQuests = "Quests";
constexpr const char* kTournament = "Tournament";
constexpr const char* kSkillTree = "Skill Tree";
constexpr const char* kDailyGift = "Daily Gift";
constexpr const char* kFreeGift = "Free Gift";
constexpr const char* kShop = "Shop";
// The panels that take the whole screen; showing one hides the others.
constexpr const char* kFullPanels[] = {kMain, kCampaign, kSoldier, kWeapons, kQuests, kTournament};

constexpr const char* kTournamentLocked =
    "Clear stage 1.3 on Normal to unlock survival and its weekly tournament.";
constexpr const char* kUpdateToJoin = "Please update to the latest version to join Tournament";
constexpr const char* kVerificationFailed = "Data verification failed. Please try again!";
constexpr const char* kOfflineRun = "Offline: this run does not count for the weekly tournament";
// The services' status for a client too old for the tournament.
constexpr int kCodeUpdateRequired = 2;

const Color kBlue = Color::FromRgba8(60, 120, 200);
const Color kGrey{0.45f, 0.5f, 0.58f, 1};

void PlayClick() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
}

// A button of the main panel, with a picture over its caption and an optional badge.
ui::Button& MenuButton(Scene& scene, Transform& parent, const std::string& name,
                       const std::string& text, const std::string& icon, Vec2 anchor, Vec2 size,
                       Vec2 position, std::function<void()> onClick, Color color) {
    auto& button = ub::TextButton(scene, parent, name, text, anchor, size, position,
                                  std::move(onClick), color);
    if (!icon.empty()) {
        // The picture on the left, the caption centred in the rest.
        const float iconSide = size.y * 0.78f, inset = size.y * 0.12f;
        // For a 212 by 80 button the icon is 62.4 wide with an inset of 9.6, which leaves 140 for
        // the caption.
        const float rest = size.x - iconSide - inset;
        if (Transform* caption = button.transform().Find("Caption")) {
            caption->gameObject().GetComponent<ui::RectTransform>()->Place({1, 0.5f},
                                                                           {rest, size.y}, {0, 0});
            // The font size is the smaller of 40% of the height and what fits the width at 0.82 of
            // the size per letter. "SETTINGS" on a 212 by 80 button gets min(32, 140 / 6.56),
            // about 21.3.
            caption->gameObject().GetComponent<ui::Text>()->SetFontSize(
                std::min(size.y * 0.4f, rest / (static_cast<float>(text.size()) * 0.82f)));
        }
        ub::Picture(scene, button.transform(), "Icon", icon, {0, 0.5f}, {iconSide, iconSide},
                    {inset, 0});
    }
    return button;
}

// Adds a hidden badge to a button. SetBadge, IsBadgeShown and BadgeText find it by path, so the
// name passed here and the child name "Count" must match what they look up.
void Badge(Scene& scene, Transform& on, const std::string& name) {
    auto& badge = ub::Picture(scene, on, name, "Art/Ui/badge", {1, 0}, {38, 38}, {8, -10});
    ub::Label(scene, badge.transform(), "Count", "", 20, {0.5f, 0.5f}, {38, 38});
    badge.gameObject().SetActive(false);
}

// A full-size menu screen on the menu's background: the screen built on it and BACK at the top
// left (as is the back key, through the panel's focus scope).
template <class Screen>
Screen& MenuScreen(Scene& scene, Transform& parent, const char* name) {
    auto& panel = ub::Panel(scene, parent, name, Color::White(), "Art/Menu/background");
    Screen& screen = Screen::Build(scene, panel.transform());
    auto& back = ub::TextButton(
        scene, panel.transform(), "Back", "BACK", {0, 0}, {150, 56}, {20, 86},
        [] {
            if (auto* ui = ui::UiModule::Find()) ui->Back();
        },
        kGrey);
    // BACK is the first default, so a screen has something to focus. Build replaces it for the
    // weapons and the skill tree, where a better starting point exists.
    panel.gameObject().AddComponent<ui::FocusScope>().SetDefault(&back);
    // The panel is hidden after its screen is built and stays so until a Show method activates it.
    panel.gameObject().SetActive(false);
    return screen;
}

}  // namespace

void MainMenu::Build(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().backgroundColor = Color::FromRgba8(20, 24, 34);

    ui::Canvas& canvas = ui::CreateCanvas(scene, "Menu");
    auto& menu = canvas.gameObject().AddComponent<MainMenu>();
    Ref<MainMenu> self(menu);
    Transform& root = canvas.transform();
    ui::RectTransform& panels = ui::CreateUiObject(scene, "Panels", root);
    panels.Stretch();
    menu.panelsRoot_ = Ref<GameObject>(panels.gameObject());
    Transform& p = panels.transform();
    // Turns a member function into a click callback. The callback holds a Ref, so a press after
    // the menu is gone does nothing.
    auto go = [self](void (MainMenu::*show)()) {
        return [self, show] {
            if (self) (self.Get()->*show)();
        };
    };

    // Main panel.
    auto& main = ub::Panel(scene, p, kMain, Color::White(), "Art/Menu/background");
    Transform& m = main.transform();
    ub::Picture(scene, m, "Hero", "Art/Menu/hero", {0, 1}, {430, 560}, {40, -10});
    auto& logo =
        ub::Picture(scene, m, "Logo", "Art/Title/logo_0", {0.5f, 0}, {420, 190}, {120, 86});
    ub::Label(scene, logo.transform(), "Name", "BRINDLE RUN & GUN", 22, {0.5f, 1}, {300, 30},
              {0, -22});
    auto& campaign = MenuButton(scene, m, "Campaign", "CAMPAIGN", "Art/Menu/icon_campaign",
                                {0.5f, 0}, {440, 116}, {120, 300}, go(&MainMenu::ShowCampaign),
                                Color::FromRgba8(240, 150, 30));
    MenuButton(scene, m, "Survival", "SURVIVAL", "Art/Menu/icon_survival", {0.5f, 0}, {440, 84},
               {120, 432}, go(&MainMenu::ShowTournament), Color::FromRgba8(200, 70, 60));
    online::WeekCountdownLabel::Mount(scene, m, {0.5f, 0}, {120, 528});
    // The first four names and "Settings" become object names. Those that carry badges are looked
    // up again by the same names, so renaming one here means changing the Badge and SetBadge calls
    // too.
    const char* rowNames[] = {kSoldier, kWeapons, "Skills", kQuests, "Settings"};
    const char* rowCaptions[] = {"SOLDIER", "WEAPONS", "SKILLS", "QUESTS", "SETTINGS"};
    const char* rowIcons[] = {"Art/Menu/icon_soldier", "Art/Menu/icon_weapons",
                              "Art/Menu/icon_skills", "Art/Menu/icon_quests",
                              "Art/Menu/icon_settings"};
    void (MainMenu::*rowActions[])() = {&MainMenu::ShowSoldiers, &MainMenu::ShowWeapon,
                                        &MainMenu::ShowSkillTree, &MainMenu::ShowQuests,
                                        &MainMenu::OpenSettings};
    // All five buttons start at the same position; LayOutButtonRow spreads them out in Start, when
    // it is known which of them are shown.
    for (int i = 0; i < 5; ++i) {
        auto& b = MenuButton(scene, m, rowNames[i], rowCaptions[i], rowIcons[i], {0.5f, 1},
                             {212, 80}, {0, -26}, go(rowActions[i]), kBlue);
        menu.buttonRow_.emplace_back(b);
        // Index 2 is the skills button, which Start may hide. Reordering the arrays above means
        // changing this index.
        if (i == 2) menu.skillTreeButton_ = Ref<ui::Button>(b);
    }
    // Find's result is dereferenced without a test, so these calls must come after the buttons
    // they name have been created.
    Badge(scene, *m.Find(kSoldier), "Badge");
    Badge(scene, *m.Find(kWeapons), "Badge");
    Badge(scene, *m.Find(kQuests), "Badge");
    Badge(scene, *m.Find("Survival"), "Badge");
    // The gift corner: the daily gift's button (its screen mounts in "Daily Gift") and free gifts.
    auto& daily =
        MenuButton(scene, m, "Daily Gift Button", "DAILY", "Art/Menu/icon_gift", {1, 0}, {190, 76},
                   {-24, 96}, go(&MainMenu::ShowDailyGift), Color::FromRgba8(150, 80, 200));
    Badge(scene, daily.transform(), "Badge");
    menu.dailyGiftButton_ = Ref<ui::Button>(daily);
    MenuButton(scene, m, "Free Gift Button", "FREE", "Art/Menu/icon_free_gift", {1, 0}, {190, 76},
               {-24, 184}, go(&MainMenu::ShowFreeGift), Color::FromRgba8(40, 160, 140));
    ub::TextButton(
        scene, m, "Quit", "QUIT", {0, 0}, {130, 52}, {20, 90},
        [] {
            if (auto* ui = ui::UiModule::Find()) ui->Back();
        },
        kGrey);
    // Last on the main panel: its window lies over everything else there.
    ChatPanel::Mount(scene, m);
    menu.campaignButton_ = Ref<ui::Button>(campaign);
    auto& mainScope = main.gameObject().AddComponent<ui::FocusScope>();
    mainScope.SetDefault(&campaign);

    // Campaign map.
    auto& map = ub::Panel(scene, p, kCampaign, Color::White(), "Art/Menu/background");
    map.gameObject().AddComponent<ui::FocusScope>();
    menu.map_ = Ref<Component>(&MapChooser::Create(scene, map.transform()));
    map.gameObject().SetActive(false);

    // The screens that arrive with later updates.
    // The upgrade screens.
    MenuScreen<UpgradeSoldierController>(scene, p, kSoldier);
    auto& weapons = MenuScreen<UpgradeWeaponController>(scene, p, kWeapons);
    // The weapon screen has no access to the shop panel, so the menu opens it on the screen's
    // behalf.
    weapons.onShortOfCoins = [self] {
        if (self) self->ShowBuyCoinPack();
    };
    if (UpgradeTab* rifles = weapons.tabs[0].Get())
        if (auto* scope = p.Find(kWeapons)->gameObject().GetComponent<ui::FocusScope>())
            scope->SetDefault(rifles->GetComponent<ui::Button>());
    // The quests: the screen's own panel closes it (its back button and key), then the menu
    // goes back to the main panel.
    auto& questsPanel = ub::Panel(scene, p, kQuests, Color::White(), "Art/Menu/background");
    questsPanel.SetRaycastTarget(false);
    ui::RectTransform& belowHeader = ui::CreateUiObject(scene, "Mount", questsPanel.transform());
    // The 72 matches the height that Header gives its bar, so the screen starts below it.
    belowHeader.Stretch(0, 72, 0, 0);
    auto& quests = QuestsController::Build(scene, belowHeader.transform());
    // Back acts on whatever is in front. The test keeps a close that arrives while the quests are
    // hidden from closing some other panel.
    quests.onClose = [self] {
        if (self && self->IsPanelShown(kQuests)) self->Back();
    };
    quests.onNotificationChanged = [self] {
        if (self) self->CheckAllNotifications();
    };
    menu.quests_ = Ref<QuestsController>(quests);
    questsPanel.gameObject().SetActive(false);
    // The weekly tournament: its screen closes itself (its back button and key), then the
    // menu goes back to the main panel.
    auto& tournamentPanel = ub::Panel(scene, p, kTournament, Color::White(), "Art/Menu/background");
    ui::RectTransform& tournamentMount =
        ui::CreateUiObject(scene, "Mount", tournamentPanel.transform());
    tournamentMount.Stretch(0, 72, 0, 0);
    auto& tournament = HudTournamentRanking::Build(scene, tournamentMount.transform());
    tournament.onClose = [self] {
        if (self && self->IsPanelShown(kTournament)) self->Back();
    };
    tournament.onNotificationChanged = [self] {
        if (self) self->CheckAllNotifications();
    };
    tournamentPanel.gameObject().AddComponent<ui::FocusScope>().SetDefault(tournament.PlayButton());
    menu.tournament_ = Ref<HudTournamentRanking>(tournament);
    tournamentPanel.gameObject().SetActive(false);
    auto& skills = MenuScreen<UpgradeSkillController>(scene, p, kSkillTree);
    // A first branch without nodes leaves the focus on BACK.
    if (NodeSkill* first = skills.nodes[0].empty() ? nullptr : skills.nodes[0][0].Get())
        if (auto* scope = p.Find(kSkillTree)->gameObject().GetComponent<ui::FocusScope>())
            scope->SetDefault(first->button.Get());
    // The shop lies over every other panel: closing it shows what was in front again.
    menu.shop_ = Ref<ShopController>(MenuScreen<ShopController>(scene, p, kShop));
    // The day's gifts: the check runs as the menu starts, the daily gift opens on a new day.
    DailyChecker::Mount(root.gameObject());
    menu.dailyGift_ = Ref<DailyGift>(DailyGift::Mount(scene, p));
    menu.freeGifts_ = Ref<FreeGiftController>(FreeGiftController::Mount(scene, p));
    // This runs once all the named panels exist, since Find's result is dereferenced directly. The
    // scope itself is tested because none is added above to the quests panel, which closes through
    // its own screen.
    for (const char* name :
         {kCampaign, kSoldier, kWeapons, kQuests, kTournament, kSkillTree, kMain, kShop})
        if (auto* scope = p.Find(name)->gameObject().GetComponent<ui::FocusScope>())
            scope->SetBackAction([self] {
                if (self) self->Back();
            });

    // The header is created after the panels' root and the settings after the header, so each lies
    // over what came before it.
    menu.header_ = Ref<Component>(&Header::Create(scene, root));
    menu.setting_ = Ref<Component>(&Setting::Create(scene, root));
}

void MainMenu::Awake() {
    instance_ = Ref<MainMenu>(this);
    framework::TimeScale::ReleaseAll();
    // Away from the main panel the gift would cover another screen, so a flag is left for
    // ShowMainMenu to act on at the next return.
    framework::RegisterListener<EventID::NewDay>(*this, [this] {
        // The date itself is the daily gift's to keep.
        if (currentScene != SceneMenu::Main)
            isWaitingShowDailyGift = true;
        else
            ShowDailyGift();
    });
    // The day check decides whether a gift is due, so the button is enabled and the badges are
    // counted again when it is done.
    framework::RegisterListener<EventID::CheckTimeNewDayDone>(*this, [this] {
        if (dailyGiftButton_) dailyGiftButton_->SetInteractable(true);
        CheckAllNotifications();
    });
    framework::RegisterListener<EventID::NewVersionAvailable>(
        *this, [this] { isNewVersionAvailable = true; });
    // A daily gift taken clears its badge.
    framework::RegisterListener<EventID::ClaimDailyGift>(*this,
                                                         [this] { CheckAllNotifications(); });
    framework::RegisterListener<EventID::ClickStartTournament>(
        *this, [this](int32_t price) { StartChallenge(price); });
}

void MainMenu::Update() {
    // CAMPAIGN breathes gently to draw the eye.
    ui::Button* campaign = campaignButton_.Get();
    if (!campaign || !campaign->gameObject().ActiveInHierarchy()) return;
    // The scale swings between 0.975 and 1.025 about every 2.1 seconds. Unscaled time keeps it
    // moving whatever the time scale is, and the clock stands still while the button is hidden.
    pulse_ += Time::unscaledDeltaTime();
    const float scale = 1 + 0.025f * std::sin(pulse_ * 3);
    campaign->transform().SetLocalScale({scale, scale});
}

void MainMenu::OnDestroy() {
    // If another menu has already registered itself in Awake, its reference must survive the end
    // of this one.
    if (instance_.Get() == this) instance_ = {};
}

void MainMenu::Start() {
    if (auto* sound = framework::SoundManager::Instance()) {
        sound->StopSfx();
        sound->PlayMusic(sv::SOUND_MUSIC_MENU);
    }
    // The request is copied and reset before it is carried out, so it opens its screen once and a
    // later start falls back to the main panel.
    const MainMenuNavigation go = navigation;
    navigation = MainMenuNavigation::None;
    switch (go) {
        case MainMenuNavigation::OpenWorldMap:
            ShowCampaign();
            break;
        case MainMenuNavigation::ShowUpgradeWeapon:
            ShowWeapon();
            break;
        case MainMenuNavigation::ShowUpgradeSoldier:
            ShowSoldiers();
            break;
        case MainMenuNavigation::ShowUpgradeSkill:
            ShowSkillTree();
            break;
        case MainMenuNavigation::None:
            ShowMainMenu();
            break;
    }
    if (PrefsStore* store = ProfileStorage::Store())
        StaminaRefill::Apply(*store, std::chrono::system_clock::now());
    if (HudTournamentRanking* tournament = tournament_.Get()) tournament->CheckWeek();
    CheckAllNotifications();
    // The skills button appears once the Character tutorial step is completed. This must be
    // settled before LayOutButtonRow, which counts the active buttons.
    if (skillTreeButton_)
        skillTreeButton_->gameObject().SetActive(
            GameData::playerTutorials &&
            GameData::playerTutorials->IsCompletedStep(TutorialType::Character));
    LayOutButtonRow();
}

void MainMenu::LayOutButtonRow() {
    // The shown buttons of the bottom row, centred with even gaps.
    std::vector<ui::RectTransform*> shown;
    for (const auto& button : buttonRow_)
        if (button && button->gameObject().ActiveSelf())
            shown.push_back(button->GetComponent<ui::RectTransform>());
    constexpr float kStep = 230;
    // Positions are counted from the middle of the row: five buttons stand at -460, -230, 0, 230
    // and 460, four at -345, -115, 115 and 345. At a width of 212, the step of 230 leaves a gap of
    // 18.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition(
            {(static_cast<float>(i) - (static_cast<float>(shown.size()) - 1) / 2) * kStep, -26});
}

// Looks a panel up by its object name under the panels' root. The result is null when the root or
// the panel does not exist, and callers test for that.
GameObject* MainMenu::Panel(const std::string& name) const {
    if (!panelsRoot_) return nullptr;
    Transform* t = panelsRoot_->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

bool MainMenu::IsPanelShown(const std::string& name) const {
    GameObject* panel = Panel(name);
    return panel && panel->ActiveSelf();
}

void MainMenu::Hide(const char* name) {
    if (GameObject* panel = Panel(name)) panel->SetActive(false);
}

// Switches between the full-screen panels. Overlays such as the shop and the skill tree are not in
// kFullPanels, so they keep their state and are closed by Back. The test compares the text of the
// names, not their pointers.
void MainMenu::ShowOnly(const char* name, SceneMenu scene) {
    currentScene = scene;
    for (const char* other : kFullPanels)
        if (std::string_view(other) != name) Hide(other);
    if (GameObject* panel = Panel(name)) panel->SetActive(true);
    PlayClick();
}

// Does the same switch as ShowOnly but without the click sound, because Back has already played
// one when it comes here. It also catches up on what waited for the main panel: the daily gift,
// the update notice, the next tutorial and the badges.
void MainMenu::ShowMainMenu() {
    currentScene = SceneMenu::Main;
    for (const char* other : kFullPanels)
        if (std::string_view(other) != kMain) Hide(other);
    if (GameObject* panel = Panel(kMain)) panel->SetActive(true);
    // One notice is shown per visit, the gift first. The update flag stays set meanwhile, so its
    // notice follows at a later return to the main panel.
    if (isWaitingShowDailyGift)
        ShowDailyGift();
    else if (isNewVersionAvailable)
        ShowNewVersionUpdate();
    CheckTutorial();
    CheckAllNotifications();
}

void MainMenu::ShowCampaign() {
    ShowOnly(kCampaign, SceneMenu::Campaign);
}

// Opens the shop over the current panel. `currentScene` stays as it was, so Back can tell what
// lies underneath when the shop closes.
void MainMenu::ShowBuyCoinPack() {
    if (ShopController* shop = shop_.Get()) shop->ShowPage(ShopPage::Coin);
    if (GameObject* panel = Panel(kShop)) panel->SetActive(true);
}

void MainMenu::ShowBuyTicketPack() {
    if (ShopController* shop = shop_.Get()) shop->ShowPage(ShopPage::Ticket);
    if (GameObject* panel = Panel(kShop)) panel->SetActive(true);
}

void MainMenu::ShowWeapon() {
    ShowOnly(kWeapons, SceneMenu::Weapons);
}

void MainMenu::ShowSoldiers() {
    ShowOnly(kSoldier, SceneMenu::Soldier);
}

void MainMenu::ShowQuests() {
    ShowOnly(kQuests, SceneMenu::Quests);
    if (QuestsController* quests = quests_.Get()) quests->Show();
    if (GameData::isShowingTutorial) framework::PostEvent<EventID::SubStepClickMission>();
}

// The skill tree is an overlay reached from the main panel as well as the soldier screen. The
// soldier panel is hidden, while a main panel underneath stays active until Back leads on to
// ShowSoldiers.
void MainMenu::ShowSkillTree() {
    currentScene = SceneMenu::SkillTree;
    Hide(kSoldier);
    if (GameObject* panel = Panel(kSkillTree)) panel->SetActive(true);
    PlayClick();
    if (GameData::isShowingTutorial) framework::PostEvent<EventID::SubStepEnterSkillTree>();
}

void MainMenu::ShowTournament() {
    // The test comes before any panel is switched, so a locked tournament leaves the player where
    // they were, with an explanation.
    if (!IsAvailablePlayTournament()) {
        PlayClick();
        if (Popup* popup = Popup::Instance())
            popup->Show(kTournamentLocked, "NOTICE", framework::PopupType::Ok);
        return;
    }
    ShowOnly(kTournament, SceneMenu::Tournament);
    if (HudTournamentRanking* tournament = tournament_.Get()) tournament->Show();
}

void MainMenu::ShowDailyGift() {
    if (DailyGift* gift = dailyGift_.Get()) gift->Open();
    // Clearing the flag keeps the next ShowMainMenu from opening the gift again.
    isWaitingShowDailyGift = false;
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlaySfx(sv::SOUND_SFX_SHOW_DAILY_GIFT);
}

void MainMenu::ShowFreeGift() {
    PlayClick();
    if (FreeGiftController* gifts = freeGifts_.Get()) gifts->Open();
    // The tutorial step counts when the press came from the main panel, not when the gifts are
    // opened over another screen.
    if (GameData::isShowingTutorial && currentScene == SceneMenu::Main)
        framework::PostEvent<EventID::SubStepClickButtonFreeGift>();
}

void MainMenu::OpenSettings() {
    PlayClick();
    if (Setting* setting = GetSetting()) setting->Show();
}

// The flag is cleared by the OK button alone. If the popup is closed through Back, its callback is
// dropped and the notice returns the next time the main panel is shown.
void MainMenu::ShowNewVersionUpdate() {
    Popup* popup = Popup::Instance();
    if (!popup) return;
    Ref<MainMenu> self(this);
    // There is no store page for a desktop build: the button only acknowledges.
    popup->Show("New version available, please update the game", "UPDATE", framework::PopupType::Ok,
                [self] {
                    if (self) self->isNewVersionAvailable = false;
                });
}

// Closes the topmost layer and returns, so one press undoes one step. The order of the tests is
// the order in which layers cover each other: popup, stage sheet, shop, skill tree, gifts, full
// panels. Moving a test changes which layer closes first.
void MainMenu::Back() {
    // A running tutorial expects certain presses, and leaving its screen would break the sequence.
    if (GameData::isShowingTutorial) return;
    PlayClick();
    // Nothing may be closed underneath while the loading cover is shown, for example during a
    // tournament request.
    if (auto* loading = framework::InstantLoading::Instance(); loading && loading->IsShown())
        return;
    // Popups first (a question's callbacks dropped), then the stage sheet.
    if (Popup* popup = Popup::Instance(); popup && popup->IsShowing()) {
        popup->Hide();
        return;
    }
    if (MapChooser* map = Map())
        if (StageInformation* sheet = map->Information(); sheet && sheet->IsOpen()) {
            sheet->Close();
            return;
        }
    if (IsPanelShown(kShop)) {
        Hide(kShop);
        // Over the main panel, ShowMainMenu also renews the badges and pending notices. Over
        // another screen, hiding the shop is enough, since that screen stayed active beneath it.
        if (currentScene == SceneMenu::Main || currentScene == SceneMenu::Setting) ShowMainMenu();
        return;
    }
    if (IsPanelShown(kSkillTree)) {
        Hide(kSkillTree);
        // The skill tree returns to the soldier screen even when it was opened from the main
        // panel.
        ShowSoldiers();
        return;
    }
    if (IsPanelShown(kDailyGift)) {
        if (DailyGift* gift = dailyGift_.Get()) gift->Close();
        const UserProfile* profile = ProfileManager::UserProfile();
        // The button can be pressed again as long as today's gift has not been taken. A missing
        // profile counts as not taken.
        if (dailyGiftButton_ && !(profile && profile->isReceivedDailyGiftToday))
            dailyGiftButton_->SetInteractable(true);
        return;
    }
    if (IsPanelShown(kFreeGift)) {
        if (FreeGiftController* gifts = freeGifts_.Get()) gifts->Close();
        return;
    }
    for (const char* panel : {kSoldier, kQuests, kWeapons, kCampaign, kTournament})
        if (IsPanelShown(panel)) {
            Hide(panel);
            ShowMainMenu();
            return;
        }
    // Reached when nothing else was open. The question is asked with the main panel in front, and
    // the quit runs from the popup's confirmation.
    if (Popup* popup = Popup::Instance(); popup && IsPanelShown(kMain))
        popup->Show("do you want to exit game?", "confirmation", framework::PopupType::YesNo,
                    [] { QuitGame(); });
}

// Finds the badge by path below the main panel, such as "Soldier/Badge", and sets both its
// visibility and its text. An unknown name does nothing.
void MainMenu::SetBadge(const char* name, bool shown, const std::string& text) {
    GameObject* main = Panel(kMain);
    Transform* badge = main ? main->transform().Find(std::string(name) + "/Badge") : nullptr;
    if (!badge) return;
    badge->gameObject().SetActive(shown);
    if (Transform* count = badge->Find("Count"))
        count->gameObject().GetComponent<ui::Text>()->SetText(text);
}

// Recounts every badge from the current data, so it can be called after any change without knowing
// what changed. The texts are set even for hidden badges, where a count then reads "0".
void MainMenu::CheckAllNotifications() {
    bool newGun = false;
    if (GameData::playerGuns)
        for (const auto& [id, gun] : GameData::playerGuns->items) newGun = newGun || gun.isNew;
    SetBadge(kWeapons, newGun, "!");
    int32_t skillPoints = 0;
    // The unused points of all characters are added up: two characters with 2 and 1 points left
    // show "3".
    if (GameData::playerRambos && GameData::playerRamboSkills)
        for (const auto& [id, rambo] : GameData::playerRambos->items)
            skillPoints += GameData::playerRamboSkills->GetUnusedSkillPoints(id);
    SetBadge(kSoldier, skillPoints > 0, std::to_string(skillPoints));
    const int quests = QuestsController::CheckNotification();
    SetBadge(kQuests, quests > 0, std::to_string(quests));
    const UserProfile* profile = ProfileManager::UserProfile();
    // Without a profile the gift counts as not yet received, so the badge is shown.
    SetBadge("Daily Gift Button", !(profile && profile->isReceivedDailyGiftToday), "!");
    const int rankRewards = HudTournamentRanking::GetUnclaimRankRewards();
    SetBadge("Survival", rankRewards > 0, std::to_string(rankRewards));
}

// Starts at most one menu tutorial per call. It needs the notify key set in the store, the
// WorldMap step completed and a handler in `startMenuTutorial`; if one of these is missing it does
// nothing.
void MainMenu::CheckTutorial() {
    const PrefsStore* store = ProfileStorage::Store();
    if (!store || store->GetInt(kNotifyTutorialKey, 0) == 0 || !GameData::playerTutorials) return;
    auto& tutorials = *GameData::playerTutorials;
    if (!tutorials.IsCompletedStep(TutorialType::WorldMap) || !startMenuTutorial) return;
    // Mission comes before FreeGift, which gets its turn on a later visit to the main panel, once
    // Mission is completed.
    if (!tutorials.IsCompletedStep(TutorialType::Mission))
        startMenuTutorial(TutorialType::Mission);
    else if (!tutorials.IsCompletedStep(TutorialType::FreeGift))
        startMenuTutorial(TutorialType::FreeGift);
}

void MainMenu::PlaySurvival() {
    // The mode is shared state, so it is set before the game scene is opened.
    GameData::mode = GameMode::Survival;
    if (auto* sound = framework::SoundManager::Instance()) sound->StopMusic();
    framework::OpenSceneThroughLoading(sv::SCENE_GAME_PLAY);
}

// The condition matches the text in kTournamentLocked; a change to one needs the same change to
// the other.
bool MainMenu::IsAvailablePlayTournament() {
    return MapUtils::IsStagePassed("1.3", Difficulty::Normal);
}

// First step of a tournament run. The loading cover goes up here and stays up across both
// requests, the version check and then the entry, so the player cannot start a second run or go
// back in between.
void MainMenu::StartChallenge(int32_t price) {
    if (auto* loading = framework::InstantLoading::Instance()) loading->Show();
    Ref<MainMenu> self(this);
    auto* info = online::MasterInfo::Instance();
    if (!info) {
        EnterTournament(price, false);
        return;
    }
    // A fresh answer: the version may bar this client from the tournament.
    info->StartGetData(
        true,
        online::MasterInfo::AnswerCallback([self, price](const online::MasterInfoResponse* answer) {
            MainMenu* menu = self.Get();
            if (!menu) return;
            // A client that is too old is stopped here, before an entry is requested or anything
            // is spent.
            if (answer && answer->code == kCodeUpdateRequired) {
                if (auto* loading = framework::InstantLoading::Instance()) loading->Hide();
                if (Popup* popup = Popup::Instance())
                    popup->Show(kUpdateToJoin, "UPDATE", framework::PopupType::Ok);
                return;
            }
            // A null answer means that the version could not be fetched, and the run then goes on
            // as an offline one.
            menu->EnterTournament(price, answer != nullptr);
        }));
}

// Asks the service for an entry and starts the run when it is granted. Tickets or gems are spent
// in the reply and not before the call, so a refused, broken or offline request costs nothing.
void MainMenu::EnterTournament(int32_t price, bool online) {
    auto* service = online::TournamentService::Instance();
    if (!online || !service) {
        PlayWithoutEntry();
        return;
    }
    Ref<MainMenu> self(this);
    service->Client().Enter(
        price, [self, price](const online::CallReply<online::TournamentEntry>& reply) {
            // The cover is taken down before the menu is tested, so it goes away even if the menu
            // was destroyed while the request ran.
            if (auto* loading = framework::InstantLoading::Instance()) loading->Hide();
            MainMenu* menu = self.Get();
            if (!menu) return;
            Popup* popup = Popup::Instance();
            // Done is the one outcome that goes on below the switch, where the reply's value is
            // dereferenced. A new outcome that brings no value has to return here like the others.
            switch (reply.status.outcome) {
                case online::CallOutcome::Offline:
                    menu->PlayWithoutEntry();
                    return;
                case online::CallOutcome::Refused:
                    // The services' own words ("you have exceeded the number of times …").
                    if (popup)
                        popup->Show(reply.status.message.empty() ? kVerificationFailed
                                                                 : reply.status.message,
                                    "NOTICE", framework::PopupType::Ok);
                    // The service says that today's entries are used up, so the local count is set
                    // to the limit and saved to agree with it.
                    if (reply.status.error == "daily_limit")
                        if (UserProfile* profile = ProfileManager::UserProfile()) {
                            profile->countPlayTournament.Set(HudTournamentRanking::kDailyLimit);
                            ProfileManager::SaveAll();
                        }
                    return;
                case online::CallOutcome::Broken:
                    if (popup) popup->Show(kVerificationFailed, "NOTICE", framework::PopupType::Ok);
                    return;
                case online::CallOutcome::Done:
                    break;
            }
            const online::TournamentEntry& entry = *reply.value;
            GameData::playerTournamentData.entryId = entry.entryId;
            GameData::playerTournamentData.entrySeed = entry.seed;
            if (UserProfile* profile = ProfileManager::UserProfile()) {
                // The count is taken from the service's reply instead of being raised by one, so
                // entries made elsewhere are included.
                profile->countPlayTournament.Set(entry.entriesToday);
                ProfileManager::SaveAll();
            }
            auto& purse = GameData::playerResources;
            // The price decides the currency: a price of 50 takes 50 gems, and a price of 0 takes
            // one ticket.
            if (purse && price > 0)
                purse->ConsumeGem(price);
            else if (purse)
                purse->ConsumeTournamentTicket(1);
            framework::AnalyticsHook::LogEvent("N_StartTournament",
                                               {"Times=" + std::to_string(entry.entriesToday)});
            menu->PlaySurvival();
        });
}

// Starts the run without an entry when the services cannot be reached. It takes down the cover
// that StartChallenge put up, since no reply will do so on this path.
void MainMenu::PlayWithoutEntry() {
    if (auto* loading = framework::InstantLoading::Instance()) loading->Hide();
    // Offline the run plays all the same; it has no entry, so nothing is spent or counted.
    GameData::playerTournamentData.entryId.clear();
    // The seed is cleared together with the id, so that values from an earlier entry do not carry
    // over into this run.
    GameData::playerTournamentData.entrySeed = 0;
    if (Popup* popup = Popup::Instance())
        popup->ShowToastMessage(kOfflineRun, framework::ToastLength::Long);
    PlaySurvival();
}

// Build stores a MapChooser in this Ref<Component>, which is what makes the static cast valid. A
// null pointer stays null through the cast. The two getters below follow the same rule for their
// own members.
MapChooser* MainMenu::Map() const {
    return static_cast<MapChooser*>(map_.Get());
}

Setting* MainMenu::GetSetting() const {
    return static_cast<Setting*>(setting_.Get());
}

Header* MainMenu::GetHeader() const {
    return static_cast<Header*>(header_.Get());
}

// Reads the badge's own flag, so a badge counts as shown even while the main panel is hidden
// behind another screen.
bool MainMenu::IsBadgeShown(const std::string& name) const {
    GameObject* main = Panel(kMain);
    Transform* badge = main ? main->transform().Find(name + "/Badge") : nullptr;
    return badge && badge->gameObject().ActiveSelf();
}

// Gives an empty string when the badge or its text does not exist. A hidden badge still returns
// the text it was last given.
std::string MainMenu::BadgeText(const std::string& name) const {
    GameObject* main = Panel(kMain);
    Transform* count = main ? main->transform().Find(name + "/Badge/Count") : nullptr;
    auto* text = count ? count->gameObject().GetComponent<ui::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool MainMenu::IsSkillTreeButtonShown() const {
    return skillTreeButton_ && skillTreeButton_->gameObject().ActiveSelf();
}

bool MainMenu::IsDailyGiftButtonEnabled() const {
    return dailyGiftButton_ && dailyGiftButton_->Interactable();
}
