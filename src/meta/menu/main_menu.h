#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/menu_navigation.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/daily_gift.h"
#include "meta/free_gift_controller.h"
#include "meta/tournament/hud_tournament_ranking.h"

class Header;
class QuestsController;
class MapChooser;
class Setting;
class ShopController;

// The "Menu" scene's controller: the panel in front (main, campaign map, soldier, weapons,
// quests, tournament, skill tree, shop, daily gift, free gift), the badges, the back key, day
// changes and the new-version notice, and the ways into "GamePlay".
class MainMenu : public engine::Component {
  public:
    enum class SceneMenu {
        Main = 0,
        Campaign = 1,
        Soldier = 2,
        Weapons = 3,
        Setting = 4,
        Quests = 5,
        Tournament = 6,
        SkillTree = 7
    };

    // The menu of the live "Menu" scene, or null.
    static MainMenu* instance() { return instance_.Get(); }
    // Read once when the menu opens, then reset (the result panels set it).
    inline static MainMenuNavigation& navigation = MenuNavigation::mainMenu;
    // Starts a menu tutorial (Part of the tutorial's screens); unset: none is started.
    inline static std::function<void(TutorialType)> startMenuTutorial;
    static constexpr const char* kNotifyTutorialKey = "NotifyTutorial";

    SceneMenu currentScene = SceneMenu::Main;
    bool isWaitingShowDailyGift = false;
    bool isNewVersionAvailable = false;

    static void Build(engine::Scene& scene);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowMainMenu();
    void ShowCampaign();
    void ShowWeapon();
    void ShowSoldiers();
    void ShowQuests();
    void ShowSkillTree();
    void ShowTournament();
    void ShowDailyGift();
    void ShowFreeGift();
    // The shop over the current panel, at its coin or its ticket page; BACK returns.
    void ShowBuyCoinPack();
    void ShowBuyTicketPack();
    void OpenSettings();
    void ShowNewVersionUpdate();
    // The back key and the back buttons: the first step that applies.
    void Back();
    void CheckAllNotifications();
    void CheckTutorial();

    void PlaySurvival();
    // The tournament entry (on ClickStartTournament): checks the client's version with a fresh
    // service answer, asks the services for an entry, spends the price once it is made and opens
    // survival. Offline the run plays without an entry and nothing is spent.
    void StartChallenge(int32_t price);
    static bool IsAvailablePlayTournament();

    // For tests and the screens above: the panels by name ("Main", "Campaign", "Soldier",
    // "Weapons", "Quests", "Tournament", "Skill Tree", "Daily Gift", "Free Gift").
    engine::GameObject* Panel(const std::string& name) const;
    bool IsPanelShown(const std::string& name) const;
    MapChooser* Map() const;
    Setting* GetSetting() const;
    Header* GetHeader() const;
    DailyGift* GetDailyGift() const { return dailyGift_.Get(); }
    FreeGiftController* GetFreeGifts() const { return freeGifts_.Get(); }
    bool IsBadgeShown(const std::string& name) const;
    std::string BadgeText(const std::string& name) const;
    bool IsSkillTreeButtonShown() const;
    bool IsDailyGiftButtonEnabled() const;
    HudTournamentRanking* Tournament() const { return tournament_.Get(); }

  private:
    void ShowOnly(const char* panel, SceneMenu scene);
    void Hide(const char* panel);
    void SetBadge(const char* name, bool shown, const std::string& text = {});
    void LayOutButtonRow();
    void EnterTournament(int32_t price, bool online);
    void PlayWithoutEntry();

    engine::Ref<engine::GameObject> panelsRoot_;
    engine::Ref<engine::Component> setting_, header_, map_;
    engine::Ref<DailyGift> dailyGift_;
    engine::Ref<QuestsController> quests_;
    engine::Ref<ShopController> shop_;
    engine::Ref<FreeGiftController> freeGifts_;
    engine::Ref<HudTournamentRanking> tournament_;
    engine::Ref<engine::ui::Button> dailyGiftButton_, skillTreeButton_, campaignButton_;
    std::vector<engine::Ref<engine::ui::Button>> buttonRow_;
    float pulse_ = 0;
    inline static engine::Ref<MainMenu> instance_;
};
