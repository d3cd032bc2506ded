/*
 * Builds the settings screen and carries values between its widgets, the profile and the running
 * sound and adverts. Show loads the widgets; moving a slider changes the sound at once, but the
 * profile gets the volumes in Hide, while an advert switch is stored as soon as it is flipped.
 * Questions and notices go through the shared Popup with callbacks. Reset and MaxData change the
 * records first and then leave through ReopenMenu, which itself calls Hide.
 */
#include "meta/setting.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "build_settings.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_objects.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/account/account_screen.h"
#include "meta/controls_screen.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "online/ads/ad_controller.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

constexpr int kRestoreOverlaySeconds = 2;
const Color kVolumeFill = Color::FromRgba8(255, 170, 40);
const Color kMutedFill = Color::FromRgba8(115, 115, 115);
const char* const kOfflineNotice =
    "BACKUP AND RESTORE NEED AN ONLINE ACCOUNT, WHICH IS NOT "
    "AVAILABLE IN THIS OFFLINE BUILD.";

ui::Slider& VolumeSlider(Scene& scene, Transform& parent, const char* name, const char* caption,
                         float y) {
    // Measured from the centre line, the caption spans -400 to -200 and the bar -150 to 330, so
    // the two do not touch.
    ub::Label(scene, parent, std::string(name) + " Caption", caption, 30, {0.5f, 0}, {200, 50},
              {-300, y}, ui::TextAnchor::MiddleLeft);
    ui::RectTransform& rt = ui::CreateUiObject(scene, name, parent);
    rt.Place({0.5f, 0}, {480, 28}, {90, y});
    rt.gameObject().AddComponent<ui::Image>("", Color{0.1f, 0.12f, 0.16f, 1});
    auto& slider = rt.gameObject().AddComponent<ui::Slider>();
    // ShowMuted looks this child up by the name "Fill" to recolour it, so the two names have to
    // change together.
    ui::RectTransform& fill = ui::CreateUiObject(scene, "Fill", rt.transform());
    fill.Stretch();  // the slider sets its length; its height is the row's
    // Fill and handle take no pointer hits, which leaves them to the bar that carries the Slider.
    fill.gameObject().AddComponent<ui::Image>("", kVolumeFill).SetRaycastTarget(false);
    ui::RectTransform& handle = ui::CreateUiObject(scene, "Handle", rt.transform());
    handle.SetSizeDelta({36, 48});
    handle.gameObject()
        .AddComponent<ui::Image>("Art/Menu/button", Color::White())
        .SetRaycastTarget(false);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetStep(0.1f);
    return slider;
}

// Reads a record's replacement and checks that it reads as the record; the returned step stores
// the text under the record's key and puts the record in GameData. Throws GameDataError.
template <class Record>
std::function<void(UserProfile&)> ReadReplacement(std::optional<Record>& field,
                                                  const char* resource) {
    // All reading and checking happens here, before the step exists. A throw therefore leaves both
    // the profile and GameData untouched.
    auto [record, json] =
        RequireRecordResource<Record>(resource, std::string("\"") + resource + "\"");
    // `field` is held by reference and has to outlive the step; MaxData passes GameData's static
    // records. The text and the record are owned by the step, so nothing is read again when it
    // runs.
    return [&field, text = std::move(json), r = std::move(record)](UserProfile& profile) {
        (profile.*Record::kProfileKey).Set(text);
        field = r;
    };
}

// A check box with its caption, `x` from the centre of the row at `y`.
ui::Toggle& SwitchRow(Scene& scene, Transform& parent, const char* name, const char* caption,
                      float x, float y) {
    ui::RectTransform& row = ui::CreateUiObject(scene, name, parent);
    row.Place({0.5f, 0}, {360, 44}, {x, y});
    ui::RectTransform& box = ui::CreateUiObject(scene, "Box", row.transform());
    box.Place({0, 0.5f}, {44, 44}, {22, 0});
    auto& frame = box.gameObject().AddComponent<ui::Image>("Art/Ui/toggle_box");
    auto& toggle = row.gameObject().AddComponent<ui::Toggle>();
    // The frame is the toggle's target graphic, while the check mark set below is the graphic that
    // stands for its on state.
    toggle.SetTargetGraphic(&frame);
    ui::RectTransform& check = ui::CreateUiObject(scene, "Check", box.transform());
    check.Stretch();
    toggle.SetGraphic(&check.gameObject().AddComponent<ui::Image>("Art/Ui/toggle_check"));
    ub::Label(scene, row.transform(), "Caption", caption, 24, {0, 0.5f}, {300, 44}, {210, 0},
              ui::TextAnchor::MiddleLeft);
    return toggle;
}

// An advert setting: stored in plain at once and handed to the adverts.
void StoreAdSetting(const char* key, bool on) {
    // Without a store the choice still reaches the adverts below, and the same goes for a failed
    // save: it then holds for this run without being kept.
    if (PrefsStore* store = ProfileStorage::Store()) {
        store->SetInt(key, on ? 1 : 0);
        if (!store->Save()) spdlog::warn("Settings: the advert choice could not be saved");
    }
    if (auto* ads = online::AdController::Instance()) {
        // Compared as string_view to match the characters; comparing two char pointers would
        // compare addresses. Any key other than the interstitial one is taken as the banner
        // setting.
        if (std::string_view(key) == online::AdController::kInterstitialsKey)
            ads->SetUseInterstitial(on);
        else
            ads->SetUseBanner(on);
    }
}

}  // namespace

Setting& Setting::Create(Scene& scene, Transform& parent, bool developer) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "Setting", parent);
    root.Stretch();
    // The component sits on the root, not on the panel that is switched on and off, so hiding the
    // screen does not deactivate the object that owns the logic.
    auto& setting = root.gameObject().AddComponent<Setting>();
    // The button and back callbacks below copy this Ref and test it before use, so they do nothing
    // once it is empty.
    Ref<Setting> self(setting);

    auto& shade = ub::Panel(scene, root.transform(), "Panel", Color{0, 0, 0, 0.65f});
    shade.SetBlocksInput(true);
    Transform& p = shade.transform();
    auto& box = ub::Picture(scene, p, "Box", "Art/Menu/panel", {0.5f, 0.5f}, {860, 660});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    ub::Label(scene, b, "Title", "SETTINGS", 44, {0.5f, 0}, {600, 60}, {0, 60});
    auto& sound = VolumeSlider(scene, b, "Sound", "SOUND", 170);
    auto& music = VolumeSlider(scene, b, "Music", "MUSIC", 250);
    auto& muted = ub::Label(scene, b, "Muted", "SOUND IS OFF FOR THIS RUN (--mute)", 22, {0.5f, 0},
                            {600, 30}, {90, 292});
    muted.SetColor(Color::FromRgba8(255, 214, 92));
    // Hidden until ShowMuted decides, which happens on each Show.
    muted.gameObject().SetActive(false);
    setting.mutedNote_ = Ref<ui::Text>(muted);
    // The player hears the change while dragging. The profile is not touched here; Hide stores the
    // final value.
    sound.onValueChanged.AddListener(setting, [](float v) {
        if (auto* s = framework::SoundManager::Instance()) s->AdjustSoundVolume(v);
    });
    music.onValueChanged.AddListener(setting, [](float v) {
        if (auto* s = framework::SoundManager::Instance()) s->AdjustMusicVolume(v);
    });
    // Breaks between stages and banners: off unless the player wants them.
    auto& breaks = SwitchRow(scene, b, "Breaks", "BREAKS BETWEEN STAGES", -200, 338);
    auto& banners = SwitchRow(scene, b, "Banners", "BANNERS", 200, 338);
    breaks.onValueChanged.AddListener(
        setting, [](bool on) { StoreAdSetting(online::AdController::kInterstitialsKey, on); });
    banners.onValueChanged.AddListener(
        setting, [](bool on) { StoreAdSetting(online::AdController::kBannersKey, on); });
    setting.breaks_ = Ref<ui::Toggle>(breaks);
    setting.banners_ = Ref<ui::Toggle>(banners);
    ub::TextButton(scene, b, "Backup", "BACKUP", {0.5f, 0}, {240, 70}, {-260, 400}, [self] {
        if (self) self->AskBackup();
    });
    ub::TextButton(scene, b, "Restore", "RESTORE", {0.5f, 0}, {240, 70}, {0, 400}, [self] {
        if (self) self->AskRestore();
    });
    ub::TextButton(
        scene, b, "Reset", "RESET PROGRESS", {0.5f, 0}, {240, 70}, {260, 400},
        [self] {
            if (self) self->AskResetProgress();
        },
        Color::FromRgba8(214, 64, 52));
    ub::TextButton(scene, b, "Controls", "CONTROLS", {0.5f, 0}, {240, 76}, {-280, 500}, [self] {
        if (self) self->ShowControls();
    });
    ub::TextButton(scene, b, "Close", "CLOSE", {0.5f, 0}, {260, 76}, {0, 500}, [self] {
        if (self) self->Hide();
    });
    ub::TextButton(scene, b, "Account", "ACCOUNT", {0.5f, 0}, {240, 76}, {280, 500}, [self] {
        if (self) self->ShowAccount();
    });
    // Kept besides the button because MaxData is public and checks the flag itself.
    setting.developer_ = developer;
    if (developer)
        ub::TextButton(
            scene, b, "Max Data", "MAX DATA", {0, 1}, {170, 48}, {24, -20},
            [self] {
                if (self) self->MaxData();
            },
            Color{0.35f, 0.4f, 0.5f, 1});
    auto& version = ub::Label(scene, b, "Version", "", 22, {1, 1}, {200, 40}, {-24, -16},
                              ui::TextAnchor::LowerRight);

    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&sound);
    scope.SetBackAction([self] {
        if (self) self->Hide();
    });
    // Both screens are children of the shade, so they disappear with the panel, and they are
    // created after the box that they open over.
    setting.controls_ = Ref<ControlsScreen>(ControlsScreen::Create(scene, p));
    setting.account_ = Ref<AccountScreen>(AccountScreen::Create(scene, p));

    setting.panel_ = Ref<GameObject>(shade.gameObject());
    setting.sound_ = Ref<ui::Slider>(sound);
    setting.music_ = Ref<ui::Slider>(music);
    setting.textVersion_ = Ref<ui::Text>(version);
    version.SetText(std::string("v") + build_settings::kVersion);
    // Switched off once the whole tree is built; from here on IsShown is false until Show.
    shade.gameObject().SetActive(false);
    return setting;
}

bool Setting::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

const std::string& Setting::VersionText() const {
    // Static because a reference is returned; it stands in when the label is gone.
    static const std::string kEmpty;
    return textVersion_ ? textVersion_->GetText() : kEmpty;
}

const std::string& Setting::DialogText() const {
    static const std::string kEmpty;
    Popup* popup = Popup::Instance();
    return popup ? popup->ContentText() : kEmpty;
}

void Setting::Show() {
    const UserProfile* profile = ProfileManager::UserProfile();
    if (profile && sound_ && music_) {
        // Set without notifying: opening the screen must not run the listeners that send volumes
        // to the sound manager. With no profile the sliders keep their last values.
        sound_->SetValueWithoutNotify(profile->soundVolume);
        music_->SetValueWithoutNotify(profile->musicVolume);
    }
    // The switches take the advert controller's live values, not the stored ones. A notification
    // here would store and save the choice again on each opening.
    if (const auto* ads = online::AdController::Instance()) {
        if (ui::Toggle* breaks = breaks_.Get()) breaks->SetIsOnWithoutNotify(ads->useInterstital);
        if (ui::Toggle* banners = banners_.Get()) banners->SetIsOnWithoutNotify(ads->useBanner);
    }
    if (panel_) panel_->SetActive(true);
    // A screen left open from last time is closed, so the settings come up on their main page.
    if (ControlsScreen* screen = controls_.Get()) screen->Hide();
    if (AccountScreen* screen = account_.Get()) screen->Hide();
    ShowMuted();
}

void Setting::ShowMuted() {
    // Silenced from the command line: the sliders keep the stored volumes (they still apply
    // later), greyed, with a note, so full bars do not claim sound that is not playing.
    auto* audio = Engine::Current().GetModule<AudioModule>();
    // No audio module counts as not muted.
    const bool muted = audio && audio->MasterMute();
    if (mutedNote_) mutedNote_->gameObject().SetActive(muted);
    // Either slider may be gone, as may its fill; a null anywhere along the chain skips that bar.
    // The colour is set in both cases, so bars greyed earlier turn orange again when the mute is
    // off.
    for (ui::Slider* slider : {sound_.Get(), music_.Get()})
        if (Transform* fill = slider ? slider->transform().Find("Fill") : nullptr)
            if (auto* image = fill->gameObject().GetComponent<ui::Image>())
                image->SetColor(muted ? kMutedFill : kVolumeFill);
}

void Setting::Hide() {
    // Keeps a Hide on a closed screen, such as one from ReopenMenu, from writing old slider values
    // over the profile.
    if (!IsShown()) return;
    if (UserProfile* profile = ProfileManager::UserProfile(); profile && sound_ && music_) {
        profile->soundVolume.Set(sound_->Value());
        profile->musicVolume.Set(music_->Value());
    }
    // A failed save is logged and the screen closes all the same; the new volumes remain set in
    // the profile.
    if (!ProfileManager::SaveAll()) spdlog::warn("Settings: the volumes could not be saved");
    if (ControlsScreen* screen = controls_.Get()) screen->Hide();
    if (AccountScreen* screen = account_.Get()) screen->Hide();
    if (panel_) panel_->SetActive(false);
}

void Setting::ShowControls() {
    if (ControlsScreen* screen = controls_.Get()) screen->Show();
}

void Setting::ShowAccount() {
    if (AccountScreen* screen = account_.Get()) screen->Show();
}

void Setting::Ask(std::string text, std::function<void()> yes, std::function<void()> no,
                  bool question) {
    Popup* popup = Popup::Instance();
    // With no popup neither callback runs, so an action that needs a yes does not happen unasked.
    if (!popup) return;
    // A notice has a single OK and drops both callbacks; pass them with `question` true.
    if (question)
        popup->Show(std::move(text), "CONFIRMATION", framework::PopupType::YesNo, std::move(yes),
                    std::move(no));
    else
        popup->Show(std::move(text), "NOTICE", framework::PopupType::Ok);
}

void Setting::AnswerDialog(bool yes) {
    if (Popup* popup = Popup::Instance()) yes ? popup->Yes() : popup->No();
}

void Setting::AskResetProgress() {
    // Not in the original flow: a confirmation, since a slip would erase everything.
    Ask("Do you want to delete all your progress? This cannot be undone.",
        [this] { ResetProgress(); }, {});
}

void Setting::ReopenMenu() {
    // Runs after the records have changed. If the screen is open, the sliders' current volumes are
    // written to the profile again and saved, so they carry over a reset.
    Hide();
    if (auto* fading = framework::SceneFading::Instance())
        fading->FadeOutAndLoadScene(framework::StaticValue::SCENE_MENU, false, kResetFadeSpeed);
    else
        Engine::Current().Scenes().LoadScene(framework::StaticValue::SCENE_MENU);
}

void Setting::ResetProgress() {
    // Has to come before the menu is loaded, so that the menu starts from the rebuilt records.
    ProfileStorage::ResetProgress();
    ReopenMenu();
}

bool Setting::MaxData() {
    UserProfile* profile = ProfileManager::UserProfile();
    if (!developer_ || !profile) return false;
    // Indexes pair each record with its resource by position, so the order of kMaxDataResources
    // and the list below must match; a swap would check a text against the wrong record.
    const char* const* path = kMaxDataResources;
    std::vector<std::function<void(UserProfile&)>> replace;
    try {
        // First phase: read all eight and change nothing. If path[3] throws, the three steps
        // already made are discarded and `replace` stays empty.
        replace = {
            ReadReplacement(GameData::playerCampaignStageProgress, path[0]),
            ReadReplacement(GameData::playerCampaignRewardProgress, path[1]),
            ReadReplacement(GameData::playerGrenades, path[2]),
            ReadReplacement(GameData::playerGuns, path[3]),
            ReadReplacement(GameData::playerMeleeWeapons, path[4]),
            ReadReplacement(GameData::playerResources, path[5]),
            ReadReplacement(GameData::playerRambos, path[6]),
            ReadReplacement(GameData::playerBoosters, path[7]),
        };
    } catch (const GameDataError& e) {
        spdlog::error("Max data: {}; nothing was changed", e.what());
        return false;
    }
    // Second phase: each text has been checked by now, so the records change together.
    for (const auto& step : replace) step(*profile);
    // The old-format progress goes from the profile and from GameData alike, so that the stored
    // text and the loaded record do not disagree with the new progress.
    profile->playerCampaignProgessData.Set("");
    GameData::playerCampaignProgress.reset();
    // A failed save still counts as done: the records in memory are replaced, the menu reopens and
    // the result is true.
    if (!ProfileManager::SaveAll()) spdlog::warn("Max data: the records could not be saved");
    ReopenMenu();
    return true;
}

void Setting::AskBackup() {
    // The notice is opened from inside the yes callback, so the popup is asked for a second time
    // while it handles the first answer. No game data is written on this path.
    Ask("Do you want to save current game data?", [this] { Ask(kOfflineNotice, {}, {}, false); },
        {});
}

void Setting::AskRestore() {
    Ask(
        "Do you want to replace current game data with previous one?",
        [this] {
            // The overlay and the notice are requested in the same call; nothing here waits for
            // the two seconds to pass.
            if (Popup* popup = Popup::Instance()) popup->ShowInstantLoading(kRestoreOverlaySeconds);
            Ask(kOfflineNotice, {}, {}, false);
        },
        [this] { Show(); });
}
