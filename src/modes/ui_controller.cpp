/*
 * Runs the in-game HUD in both directions: player controls become events, and the state of play is
 * drawn into widgets. At awake it offers itself as five HUD services, through which other code can
 * call its update methods; Start subscribes to events and opens the panels of the current mode.
 * Update reads the controls while the in-game panel is visible and the pause panel is closed. The
 * action methods post events and leave the effect to listeners, one of which is this class for
 * auto-fire. Widget references are checked before use, so the HUD also works with some of them
 * unset.
 */
#include "modes/ui_controller.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_module.h"
#include "framework/component_actions.h"
#include "framework/event_dispatcher.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"
#include "modes/game_controller.h"
#include "modes/survival/ui_mode_survival.h"

namespace {

using framework::EventID;

using framework::SetActive;

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetTextShown(const engine::Ref<engine::ui::Text>& text, bool on) {
    if (engine::ui::Text* t = text.Get()) t->gameObject().SetActive(on);
}

std::string CountText(int n) {
    return engine::Format("x{0:n0}", n);
}

// The selected hero's level, 0 without a hero record.
int SelectedRamboLevel() {
    const UserProfile* profile = ProfileManager::UserProfile();
    if (!profile || !GameData::playerRambos) return 0;
    const auto* rambo = GameData::playerRambos->Find(profile->ramboId.data());
    return rambo ? rambo->level : 0;
}

// Counts as not selected when there is no selection list at all.
bool BoosterSelected(BoosterType type) {
    if (!GameData::selectingBoosters) return false;
    const auto& selected = GameData::selectingBoosters->items;
    return std::find(selected.begin(), selected.end(), type) != selected.end();
}

}  // namespace

// Done at awake rather than in Start, so the services are already in place by the time this
// component starts.
void UIController::OnSingletonAwake() {
    HeroHud::Provide(*this, *this);
    SkillHud::Provide(*this, *this);
    BattleHud::Provide(*this, *this);
    StageHud::Provide(*this, *this);
    BossHud::Provide(*this, *this);
}

void UIController::Start() {
    framework::RegisterListener<EventID::SelectBoosterDone>(*this, [this] { ActiveBoosters(); });
    framework::RegisterListener<EventID::ToggleAutoFire>(*this, [this] { OnAutoFireToggled(); });
    framework::RegisterListener<EventID::GameStart>(*this, [this] { OnGameStart(); });
    framework::RegisterListener<EventID::ReviveByGem>(*this, [this] { ActiveIngameUI(true); });
    framework::RegisterListener<EventID::ReviveByAds>(*this, [this] { ActiveIngameUI(true); });
    if (HudComboKill* combo = hudComboKill.Get()) combo->Init();
    if (HudBoss* boss = hudBoss.Get()) boss->Init();
    // A skill may have been set through SetSkillIcon before Start runs; the unavailable look must
    // not overwrite it.
    if (!skillLearnt_) ShowSkillUnavailable();
    const bool campaign = GameData::mode == GameMode::Campaign;
    // Any mode other than Campaign gets the survival panels here, and further down the survival
    // guide instead of the booster selection.
    SetActive(modeCampaignUI, campaign);
    SetActive(modeSurvivalUI, !campaign);
    if (!campaign)
        if (auto* survival = scene().FindObjectOfType<UIModeSurvival>(true)) survival->Init();
    SetActive(campaign ? hudSelectBooster : hudSurvivalGuide, true);
}

void UIController::Update() {
    const engine::GameObject* panel = panelIngameUI.Get();
    // Hiding the in-game panel therefore also stops the controls, not just the drawing. A missing
    // pause panel counts as closed.
    if (panel && panel->ActiveInHierarchy() && !(hudPause && hudPause->IsOpen())) ReadControls();
}

void UIController::ReadControls() {
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    if (!input) return;
    using engine::Button;
    // The action buttons show the pressed look while their control is held, whichever device
    // holds it; a disabled one ignores its control.
    const std::pair<ButtonActionIngame*, Button> actions[] = {
        {buttonThrowGrenade.Get(), Button::Grenade},
        {buttonSwitchGun.Get(), Button::SwitchGun},
        {buttonUseBoosterHP.Get(), Button::HpBooster},
    };
    // A missing button counts as unusable, so its control then has no effect either; jump, shoot
    // and auto-fire have no such check.
    auto usable = [&](ButtonActionIngame* b) { return b && !b->isDisabled; };
    for (const auto& [action, control] : actions) {
        if (!action) continue;
        if (input->GetButtonDown(control)) action->Press();
        if (input->GetButtonUp(control)) action->Normal();
    }
    if (input->GetButtonDown(Button::Jump)) Jump();
    if (input->GetButtonDown(Button::Shoot)) Shoot(true);
    // The release is sent as well as the press, since listeners get the trigger as a pressed or
    // released state.
    if (input->GetButtonUp(Button::Shoot)) Shoot(false);
    if (input->GetButtonDown(Button::Grenade) && usable(buttonThrowGrenade.Get())) ThrowGrenade();
    if (input->GetButtonDown(Button::SwitchGun) && usable(buttonSwitchGun.Get())) ToggleSwitchGun();
    if (input->GetButtonDown(Button::Skill) && IsSkillUsable()) ActiveSkill();
    if (input->GetButtonDown(Button::AutoFire)) ToggleAutoFire();
    if (input->GetButtonDown(Button::HpBooster) && usable(buttonUseBoosterHP.Get()) &&
        totalBoosterHP > 0)
        UseBoosterHP();
    // Only running play pauses: not before the start, nor while the hero lies dead or is
    // offered a revive.
    const GameController* game = GameController::Instance();
    const auto* interface = engine::ui::UiModule::Find();
    // The same press can already have closed the pause panel or been used as "back" by the
    // interface; the two per-frame checks keep it from opening the pause panel again in that
    // frame.
    if (input->GetButtonDown(Button::Pause) && hudPause && !hudPause->ResumedThisFrame() &&
        !(interface && interface->BackUsedThisFrame()) && game->IsGameStarted() &&
        !game->IsPaused())
        hudPause->Open();
}

void UIController::Jump() {
    framework::PostEvent<EventID::ClickButtonJump>();
}

void UIController::Shoot(bool isPressed) {
    framework::PostEvent<EventID::ClickButtonShoot>(isPressed);
}

void UIController::ThrowGrenade() {
    framework::PostEvent<EventID::ClickButtonThrowGrenade>();
}

void UIController::ToggleSwitchGun() {
    framework::PostEvent<EventID::ToggleSwitchGun>();
}

// Only posts the event: the icon changes in OnAutoFireToggled, so it also follows a toggle posted
// from elsewhere.
void UIController::ToggleAutoFire() {
    framework::PostEvent<EventID::ToggleAutoFire>();
}

void UIController::ActiveSkill() {
    framework::PostEvent<EventID::RamboActiveSkill>();
}

// Takes one booster off the count before posting the event. From 3 the text becomes "x2"; from 1
// it becomes blank and the button is disabled, which also makes ReadControls ignore the control.
void UIController::UseBoosterHP() {
    totalBoosterHP = std::max(0, totalBoosterHP - 1);
    SetText(textRemainingBoosterHP, totalBoosterHP > 0 ? CountText(totalBoosterHP) : "");
    if (totalBoosterHP == 0)
        if (ButtonActionIngame* button = buttonUseBoosterHP.Get()) button->Disable();
    framework::PostEvent<EventID::UseBoosterHP>();
}

#ifndef NDEBUG
void UIController::InstantEndGame(bool isWin) {
    framework::PostEvent<EventID::GameEnd>(isWin);
}
#endif

// Also switches the controls on or off, because Update reads them only while this panel is active.
void UIController::ActiveIngameUI(bool show) {
    SetActive(panelIngameUI, show);
}

void UIController::UpdatePlayerHpBar(float fraction) {
    if (engine::ui::Image* bar = hpPlayer.Get())
        bar->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
}

void UIController::PlayTakeDamageScreen() {
    engine::ui::Image* flash = takeDamageScreen.Get();
    if (!flash) return;
    engine::GameObject& object = flash->gameObject();
    // A second hit can arrive during the fade: the old tween has to go first, or its completion
    // would hide the new flash midway.
    engine::Tweens().Kill(object);
    engine::Color c = flash->GetColor();
    flash->SetColor({c.r, c.g, c.b, kTakeDamageScreenAlpha});
    object.SetActive(true);
    // The tween callbacks hold a copy of this reference, not the raw pointer, so they do nothing
    // if the image is destroyed before the fade ends.
    engine::Ref<engine::ui::Image> target(*flash);
    engine::Tweens()
        .Fade(
            object, [target] { return target ? target->GetColor() : engine::Color(); }, 0,
            kTakeDamageScreenSeconds,
            [target](engine::Color color) {
                if (target) target->SetColor(color);
            })
        ->OnComplete([target] {
            if (target) target->gameObject().SetActive(false);
        });
}

void UIController::UpdateGrenadeText(int count) {
    SetText(textNumberOfGrenade, CountText(count));
}

// The normal gun shows the infinity symbol and ignores the ammo value; the ammo text is rewritten
// only when a special gun is in hand.
void UIController::UpdateGunTypeText(bool isNormalGun, int ammo) {
    SetActive(infinityAmmoSymbol, isNormalGun);
    SetTextShown(textSpecialGunAmmo, !isNormalGun);
    if (!isNormalGun) SetText(textSpecialGunAmmo, CountText(ammo));
}

// One flag drives three things: a ready grenade has an enabled button and no overlay or countdown,
// and a recharging one the reverse.
void UIController::SetCooldownButtonGrenade(bool isReady) {
    ActiveButtonGrenade(isReady);
    if (engine::ui::Image* image = imageCooldownGrenade.Get())
        image->gameObject().SetActive(!isReady);
    SetTextShown(textCooldownGrenade, !isReady);
}

void UIController::ActiveButtonGrenade(bool isActive) {
    if (ButtonActionIngame* button = buttonThrowGrenade.Get())
        isActive ? button->Enable() : button->Disable();
}

// The fraction goes to the fill unclamped, unlike in UpdatePlayerHpBar. The seconds are shown with
// one decimal.
void UIController::ShowCooldownGrenade(float fraction, float secondsLeft) {
    if (engine::ui::Image* fill = imageCooldownGrenade.Get()) fill->SetFillAmount(fraction);
    SetText(textCooldownGrenade, engine::Format("{0:f1}", secondsLeft));
}

void UIController::EnableSwitchGun(bool enabled) {
    if (ButtonActionIngame* button = buttonSwitchGun.Get())
        enabled ? button->Enable() : button->Disable();
}

// There is no separate flag in this class: the picture on the button is the state, and
// OnAutoFireToggled flips it by the same comparison. Without a button the answer is false.
bool UIController::IsAutoFireOffShown() const {
    const engine::ui::Image* autoFire = btnAutoFire.Get();
    return autoFire && autoFire->Drawable() == sprAutoFireOff;
}

void UIController::ShowAlarmRedScreen(bool shown) {
    SetActive(alarmRedScreen, shown);
}

void UIController::UpdateBossHp(float fraction) {
    if (HudBoss* hud = hudBoss.Get()) hud->UpdateHP(fraction);
}

void UIController::ShowBoss(int bossId, float fraction) {
    if (HudBoss* hud = hudBoss.Get()) {
        hud->SetIconBoss(bossId);
        hud->UpdateHP(fraction);
    }
}

// Returns whether there is a boss HUD to give the warning, so a caller does not wait for one that
// never shows.
bool UIController::ShowBossWarning() {
    HudBoss* hud = hudBoss.Get();
    if (hud) hud->WarningBoss();
    return hud != nullptr;
}

void UIController::HideBossWarning() {
    if (HudBoss* hud = hudBoss.Get()) hud->HideWarning();
}

void UIController::UpdateCoinCollectedText(int coins) {
    SetText(textCoinCollected, engine::Format("{0:n0}", coins));
}

// Both parts have at least two digits, so 3 minutes 7 seconds reads "03:07"; negative seconds are
// shown as 00.
void UIController::UpdateGameTime(int minutes, int seconds) {
    SetText(textGameTime, engine::Format("{0:00}:{1:00}", minutes, std::max(0, seconds)));
}

void UIController::ShowArrowGo(bool isRight) {
    SetActive(arrowGoRight, isRight);
    SetActive(arrowGoLeft, !isRight);
    // A newer arrow gets its own full time: the earlier hide must not cut it short.
    CancelInvoke("HideArrowGo");
    // The name must match the one given to CancelInvoke, or the earlier hide would stay scheduled.
    Invoke("HideArrowGo", kArrowShowSeconds, [this] {
        SetActive(arrowGoRight, false);
        SetActive(arrowGoLeft, false);
    });
}

// Marks a skill as learnt, which opens the way for EnableSkill and SetCooldownSkill. The button
// image and the background get the same picture, whose path is the sprite prefix followed by the
// id.
void UIController::SetSkillIcon(int skillId) {
    const std::string picture =
        std::string(framework::StaticValue::PATH_SPRITE_SKILL_UNLOCK) + std::to_string(skillId);
    for (const auto* image : {&btnActiveSkill, &imgSkillBackground})
        if (engine::ui::Image* i = image->Get()) i->SetDrawable(picture);
    // The copy under the recharge fill is dimmed, so the fill shows how far the skill is.
    if (engine::ui::Image* background = imgSkillBackground.Get())
        background->SetColor(kSkillRechargeDim);
    skillLearnt_ = true;
    // The skill's own picture carries its glyph: the generic one gives way.
    if (engine::ui::Image* icon = iconSkill.Get()) icon->gameObject().SetActive(false);
}

// Clears the learnt flag, so later EnableSkill and SetCooldownSkill calls return early and cannot
// light the button up again.
void UIController::ShowNoSkill() {
    skillLearnt_ = false;
    if (engine::ui::Image* icon = iconSkill.Get()) icon->gameObject().SetActive(true);
    ShowSkillUnavailable();
}

// Sets only the look and the ready flag; skillLearnt_ is left to the callers, since Start also
// uses this for a HUD that has had no skill set yet.
void UIController::ShowSkillUnavailable() {
    skillReady_ = false;
    if (engine::ui::Image* image = btnActiveSkill.Get()) {
        if (auto* button = image->GetComponent<engine::ui::Button>())
            button->SetInteractable(false);
        image->SetFillAmount(0);  // no ready fill over the disabled background
    }
    if (engine::ui::Image* icon = iconSkill.Get())
        icon->SetAlpha(ButtonActionIngame::kOpacityDisabled);
    SetTextShown(textCooldownSkill, false);
}

void UIController::EnableSkill(bool isReady) {
    if (!skillLearnt_) return;  // nothing to make ready before a skill is learnt
    skillReady_ = isReady;
    if (engine::ui::Image* image = btnActiveSkill.Get()) {
        if (auto* button = image->GetComponent<engine::ui::Button>())
            button->SetInteractable(isReady);
        // Becoming ready fills the picture completely; becoming unready leaves the fill alone, as
        // SetCooldownSkill moves it during the recharge.
        if (isReady) image->SetFillAmount(1);
    }
    SetTextShown(textCooldownSkill, !isReady);
}

void UIController::SetCooldownSkill(float fraction) {
    if (!skillLearnt_) return;
    if (engine::ui::Image* image = btnActiveSkill.Get())
        image->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
}

void UIController::SetTextCooldownSkill(float seconds) {
    SetText(textCooldownSkill, engine::Format("{0}", seconds));
}

// Shows the icons of the boosters in use and readies the HP booster button. Campaign checks each
// icon against the selection list, while survival compares it with one single booster and has no
// HP button.
void UIController::ActiveBoosters() {
    const bool campaign = GameData::mode == GameMode::Campaign;
    for (const auto& icon : activeBoosters) {
        engine::GameObject* o = icon.Get();
        if (!o) continue;
        int number = 0;
        // The object's name carries the BoosterType number. std::stoi throws when the name does
        // not start with a number or the number is too large, and such an icon is hidden instead
        // of ending the loop.
        try {
            number = std::stoi(o->Name());
        } catch (const std::exception&) {
            o->SetActive(false);
            continue;
        }
        const auto type = static_cast<BoosterType>(number);
        o->SetActive(campaign ? BoosterSelected(type) : type == GameData::survivalUsingBooster);
    }
    ButtonActionIngame* button = buttonUseBoosterHP.Get();
    if (!campaign) {
        if (button) button->gameObject().SetActive(false);
        // Survival stops here, so the booster count and its text are left untouched.
        return;
    }
    if (button) button->gameObject().SetActive(true);
    if (BoosterSelected(BoosterType::Hp)) {
        totalBoosterHP = 1;
        if (button) button->Enable();
        SetText(textRemainingBoosterHP, "");  // a single booster shows no number
    } else if (button) {
        button->Disable();
    }
}

void UIController::BackToMainMenu() {
    // Time-scale holds are released before the scene change, so that a pause does not carry over
    // into the menu; Retry keeps the same order.
    framework::TimeScale::ReleaseAll();
    GameController::Instance()->SetActiveAllUnits(false);
    framework::OpenSceneThroughLoading(framework::StaticValue::SCENE_MENU);
}

void UIController::Retry() {
    framework::TimeScale::ReleaseAll();
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfxClick();
    GameController::Instance()->SetActiveAllUnits(false);
    framework::OpenSceneThroughLoading(framework::StaticValue::SCENE_GAME_PLAY);
}

void UIController::OnAutoFireToggled() {
    engine::ui::Image* image = btnAutoFire.Get();
    if (!image) return;
    // Any picture other than the off one counts as on. Only switching off plays a sound.
    if (image->Drawable() == sprAutoFireOff) {
        image->SetDrawable(sprAutoFireOn);
    } else {
        image->SetDrawable(sprAutoFireOff);
        if (auto* sounds = framework::SoundManager::Instance())
            sounds->PlaySfx("sfx_cartouche", kAutoFireOffVolumeDb);
    }
}

// Opens the HUD for play with a full health bar, whatever the hero's real health, until the next
// UpdatePlayerHpBar call. The level is read at this moment and shows as 0 when the hero has no
// record.
void UIController::OnGameStart() {
    ActiveIngameUI(true);
    SetText(textLevelRambo, engine::Format("Lv: {0}", SelectedRamboLevel()));
    UpdatePlayerHpBar(1);
}
