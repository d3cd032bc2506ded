#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"
#include "modes/button_action_ingame.h"
#include "modes/hud_boss.h"
#include "modes/hud_combo_kill.h"
#include "modes/hud_pause.h"

// The in-game HUD of the "GamePlay" scene. Its input operations only post events (the hero
// listens); its display operations are what the hero, the modes and the bosses call. The
// player's controls (on-screen buttons, keyboard, gamepad) reach the input operations through
// the engine's virtual controls, read every frame while the in-game layer is shown.
class UIController : public framework::Singleton<UIController> {
  public:
    static constexpr const char* kTypeName = "UIController";
    static constexpr float kArrowShowSeconds = 3;
    static constexpr float kAutoFireOffVolumeDb = -15;
    static constexpr float kTakeDamageScreenSeconds = 0.35f;
    static constexpr float kTakeDamageScreenAlpha = 0.55f;

    // Scene-set panels and widgets (all optional).
    engine::Ref<engine::GameObject> modeSurvivalUI, modeCampaignUI;
    engine::Ref<HudComboKill> hudComboKill;
    engine::Ref<HudPause> hudPause;
    engine::Ref<HudBoss> hudBoss;
    engine::Ref<engine::GameObject> hudWin, hudLose, hudSaveMe, hudSelectBooster;
    engine::Ref<engine::GameObject> hudSurvivalResult, hudSurvivalGuide;
    engine::Ref<ButtonActionIngame> buttonSwitchGun, buttonThrowGrenade, buttonUseBoosterHP;
    engine::Ref<engine::ui::Text> textSpecialGunAmmo;
    engine::Ref<engine::GameObject> infinityAmmoSymbol;
    engine::Ref<engine::ui::Text> textNumberOfGrenade, textCooldownGrenade;
    engine::Ref<engine::ui::Image> imageCooldownGrenade;
    engine::Ref<engine::GameObject> btnFire;
    engine::Ref<engine::ui::Image> btnAutoFire;  // the auto-fire toggle's picture
    std::string sprAutoFireOff, sprAutoFireOn;
    engine::Ref<engine::ui::Text> textRemainingBoosterHP;
    std::vector<engine::Ref<engine::GameObject>> activeBoosters;  // named by BoosterType number
    engine::Ref<engine::ui::Image> imgSkillBackground, btnActiveSkill;
    engine::Ref<engine::ui::Image> iconSkill;  // the glyph over the skill button
    engine::Ref<engine::ui::Text> textCooldownSkill;
    engine::Ref<engine::ui::Text> textLevelRambo, textGameTime, textCoinCollected;
    engine::Ref<engine::ui::Image> hpPlayer;
    engine::Ref<engine::GameObject> arrowGoRight, arrowGoLeft;
    engine::Ref<engine::GameObject> panelIngameUI, alarmRedScreen;
    engine::Ref<engine::ui::Image> takeDamageScreen;  // the hurt flash, hidden between hits

    int totalBoosterHP = 0;

    void Start() override;
    void Update() override;

    // Input operations.
    void Jump();
    void Shoot(bool isPressed);
    void ThrowGrenade();
    void ToggleSwitchGun();
    void ToggleAutoFire();
    void ActiveSkill();
    void UseBoosterHP();
#ifndef NDEBUG
    // Developer tool: ends the stage at once. Not in release builds.
    void InstantEndGame(bool isWin);
#endif

    // Display operations.
    void ActiveIngameUI(bool show);
    void UpdatePlayerHpBar(float fraction);
    // Flashes the hurt overlay: shown at once, faded out over kTakeDamageScreenSeconds; a new
    // hit restarts it.
    void PlayTakeDamageScreen();
    void UpdateGrenadeText(int count);
    void UpdateGunTypeText(bool isNormalGun, int ammo);
    void SetCooldownButtonGrenade(bool isReady);
    void ActiveButtonGrenade(bool isActive);
    void UpdateCoinCollectedText(int coins);
    void UpdateGameTime(int minutes, int seconds);
    void ShowArrowGo(bool isRight);
    // Learning an active skill sets its picture; until then the skill button shows as
    // unavailable (disabled look, empty fill) and its control does nothing.
    void SetSkillIcon(int skillId);
    void EnableSkill(bool isReady);
    // A skill is set and ready: its control posts RamboActiveSkill.
    bool IsSkillUsable() const {
        return skillLearnt_ && skillReady_;
    }
    void SetCooldownSkill(float fraction);
    void SetTextCooldownSkill(float seconds);
    void ActiveBoosters();
    void BackToMainMenu();
    void Retry();

  private:
    void ShowSkillUnavailable();
    void OnAutoFireToggled();
    void OnGameStart();
    void ReadControls();

    bool skillLearnt_ = false, skillReady_ = false;
};
