#pragma once

#include <string>
#include <vector>

#include "enemies/enemy_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"
#include "modes/button_action_ingame.h"
#include "modes/hud_boss.h"
#include "modes/hud_combo_kill.h"
#include "modes/hud_pause.h"
#include "stage/stage_services.h"
#include "units/hero_services.h"
#include "units/skill_services.h"

// The in-game HUD of the "GamePlay" scene. Its input operations only post events (the hero
// listens); its display operations are what the hero, the modes and the bosses call. The
// player's controls (on-screen buttons, keyboard, gamepad) reach the input operations through
// the engine's virtual controls, read every frame while the in-game layer is shown. It is the HUD
// the hero, its skills, the enemies and the stage see through their service interfaces.
class UIController : public framework::Singleton<UIController>,
                     public HeroHud,
                     public SkillHud,
                     public BattleHud,
                     public StageHud,
                     public BossHud {
  public:
    static constexpr const char* kTypeName = "UIController";
    static constexpr float kArrowShowSeconds = 3;
    static constexpr float kAutoFireOffVolumeDb = -15;
    static constexpr float kTakeDamageScreenSeconds = 0.35f;
    static constexpr float kTakeDamageScreenAlpha = 0.55f;
    static constexpr engine::Color kSkillRechargeDim{0.35f, 0.35f, 0.35f, 1};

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
    void Shoot(bool isPressed) override;
    void ThrowGrenade();
    void ToggleSwitchGun();
    void ToggleAutoFire() override;
    void ActiveSkill();
    void UseBoosterHP();
#ifndef NDEBUG
    // Developer tool: ends the stage at once. Not in release builds.
    void InstantEndGame(bool isWin);
#endif

    // Display operations.
    void ActiveIngameUI(bool show) override;
    void UpdatePlayerHpBar(float fraction) override;
    // Flashes the hurt overlay: shown at once, faded out over kTakeDamageScreenSeconds; a new
    // hit restarts it.
    void PlayTakeDamageScreen() override;
    void UpdateGrenadeText(int count) override;
    void UpdateGunTypeText(bool isNormalGun, int ammo) override;
    void SetCooldownButtonGrenade(bool isReady) override;
    void ActiveButtonGrenade(bool isActive) override;
    void ShowCooldownGrenade(float fraction, float secondsLeft) override;
    void EnableSwitchGun(bool enabled) override;
    bool IsAutoFireOffShown() const override;
    void ShowAlarmRedScreen(bool shown) override;
    void UpdateBossHp(float fraction) override;
    void ShowBoss(int bossId, float fraction) override;
    bool ShowBossWarning() override;
    void HideBossWarning() override;
    void UpdateCoinCollectedText(int coins);
    void UpdateGameTime(int minutes, int seconds);
    void ShowArrowGo(bool isRight) override;
    // Learning an active skill sets its picture; until then the skill button shows as
    // unavailable (disabled look, empty fill) and its control does nothing.
    void SetSkillIcon(int skillId) override;
    void ShowNoSkill() override;
    void EnableSkill(bool isReady) override;
    // A skill is set and ready: its control posts RamboActiveSkill.
    bool IsSkillUsable() const {
        return skillLearnt_ && skillReady_;
    }
    void SetCooldownSkill(float fraction) override;
    void SetTextCooldownSkill(float seconds) override;
    void ActiveBoosters() override;
    void BackToMainMenu();
    void Retry();

  protected:
    void OnSingletonAwake() override;

  private:
    void ShowSkillUnavailable();
    void OnAutoFireToggled();
    void OnGameStart();
    void ReadControls();

    bool skillLearnt_ = false, skillReady_ = false;
};
