/*
 * Builds the title screen and leads from it to the menu. Build loads the game data first; if that
 * fails it puts up an error screen and creates no Login component. Otherwise Start writes the
 * version and runs Intro, which ends in OnIntroEnd, where the buttons, music and the two endless
 * animations begin. The flag introFinished_ and the popup check in PlayAsGuest decide whether a
 * press may start the game.
 */
#include "meta/login.h"

#include <spdlog/spdlog.h>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/json_resource.h"
#include "data/profile/quit_game.h"
#include "engine/core/engine.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;

namespace {

// No popup object counts as no popup showing.
bool PopupShowing() {
    const Popup* popup = Popup::Instance();
    return popup && popup->IsShowing();
}

// All sprites made here share one sorting layer, so `order` alone stacks them: background 0, light
// 1, logo 2. Without an art library the object is still made, with no picture.
SpriteRenderer& WorldSprite(Scene& scene, const char* name, const std::string& art, Vec2 at,
                            int order) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    ArtLibrary* library = ArtLibrary::Find();
    auto& r = go.AddComponent<SpriteRenderer>(library ? library->Load(art) : nullptr);
    r.SetSortingLayer("Background");
    r.sortingOrder = order;
    return r;
}

GameObject& MakeCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& c = camera.AddComponent<Camera>();
    c.orthographicSize = 4;
    c.backgroundColor = Color::FromRgba8(22, 18, 30);
    return camera;
}

// The data of the game could not be read: say which file, and let the player leave.
void BuildErrorScreen(Scene& scene, const std::string& what) {
    MakeCamera(scene);
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Error");
    auto& back = ub::Panel(scene, canvas.transform(), "Panel", Color{0.12f, 0.03f, 0.04f, 1});
    ub::Label(scene, back.transform(), "Title", "THE GAME CANNOT START", 48, {0.5f, 0.25f},
              {1000, 80});
    auto& detail =
        ub::Label(scene, back.transform(), "Detail", what, 24, {0.5f, 0.47f}, {1100, 220});
    detail.SetWrap(true);
    ub::Label(scene, back.transform(), "Hint", "Reinstall the game to restore its files.", 24,
              {0.5f, 0.64f}, {1000, 50});
    auto& quit = ub::TextButton(scene, back.transform(), "Quit", "QUIT", {0.5f, 0.8f}, {260, 80},
                                {}, [] { Engine::Current().Quit(); });
    if (auto* ui = Engine::Current().GetModule<ui::UiModule>()) {
        // Selecting QUIT lets keyboard and gamepad players press it without a pointer.
        ui->Select(&quit);
        ui->AddBackHandler(quit, [] { Engine::Current().Quit(); });  // nothing else to go back to
    }
}

}  // namespace

const std::vector<std::string>& Login::LogoFrames() {
    static const std::vector<std::string> kFrames = {"Art/Title/logo_0", "Art/Title/logo_1",
                                                     "Art/Title/logo_2", "Art/Title/logo_1"};
    return kFrames;
}

void Login::Build(Scene& scene) {
    // Must come before the boot load, so that JSON asked for there is read through the engine's
    // resources.
    SetJsonResourceLoader([](std::string_view path) { return engine::resources().LoadJson(path); });
    // Cleared on each build, so a failure from an earlier try does not outlast a good load.
    startupFailed_ = false;
    // Only GameDataError leads to the error screen; any other exception leaves Build. The return
    // in the handler keeps the title from being built over missing data.
    try {
        BootDataLoader::Load();
    } catch (const GameDataError& e) {
        spdlog::error("Start-up stopped: {}", e.what());
        startupFailed_ = true;
        BuildErrorScreen(scene, e.what());
        // Nobody can press Quit in a run without a window.
        if (Engine::Current().Config().headless) Engine::Current().Quit();
        return;
    }

    GameObject& camera = MakeCamera(scene);
    WorldSprite(scene, "Background", "Art/Title/background", {0, 0}, 0);
    auto& light = WorldSprite(scene, "Light", "Art/Title/light", {0, 1.1f}, 1);
    light.blend = BlendMode::Additive;
    // Stays dark until OnIntroEnd switches it on, once the logo has settled.
    light.gameObject().SetActive(false);
    auto& logo = WorldSprite(scene, "Logo", LogoFrames().front(), {0, 1.1f}, 2);
    // The game's name, across the badge and on its banner; it scales in with the badge.
    const auto name = [&](const char* label, std::string text, Vec2 at, float size, Color c) {
        GameObject& go = scene.CreateObject(label, &logo.transform());
        go.transform().SetLocalPosition(at);
        auto& t = go.AddComponent<TextRenderer>(std::move(text));
        t.fontSize = size;
        t.style.color = c;
        t.style.outlineColor = Color::FromRgba8(20, 12, 8);
        t.style.outlineWidth = 0.14f;
        t.SetSortingLayer("Text");
    };
    name("Name", "BRINDLE", {0, 0.05f}, 15, Color::FromRgba8(255, 236, 170));
    name("Subtitle", "RUN & GUN", {0, -1.25f}, 4.2f, Color::FromRgba8(240, 170, 50));

    ui::Canvas& canvas = ui::CreateCanvas(scene, "Title");
    auto& login = canvas.gameObject().AddComponent<Login>();
    Transform& root = canvas.transform();
    // The whole screen is the start button, so a touch or click anywhere plays.
    ui::RectTransform& startRt = ui::CreateUiObject(scene, "Start", root);
    startRt.Stretch();
    // The image is fully transparent: it draws nothing and only gives the button an area that
    // catches clicks and touches.
    auto& hit = startRt.gameObject().AddComponent<ui::Image>("", Color{0, 0, 0, 0});
    hit.SetRaycastTarget(true);
    auto& start = startRt.gameObject().AddComponent<ui::Button>();
    Ref<Login> self(login);
    start.onClick.AddListener(login, [self] {
        if (self) self->PlayAsGuest();
    });
    // Locked during the intro; OnIntroEnd unlocks it.
    start.SetInteractable(false);
    start.SetNavigable(false);  // the keyboard and gamepad have the PLAY button
    auto& prompt = ub::Label(scene, root, "Prompt", "PRESS ENTER OR CLICK TO PLAY", 36,
                             {0.5f, 0.78f}, {800, 60});
    prompt.SetColor(Color::FromRgba8(255, 214, 92));
    prompt.gameObject().SetActive(false);
    // Left empty here; Start fills in the version.
    auto& version = ub::Label(scene, root, "Version", "", 22, {1, 1}, {200, 40}, {-16, -12},
                              ui::TextAnchor::LowerRight);

    // PLAY and QUIT, shown with the prompt once the intro is over.
    ui::RectTransform& buttons = ui::CreateUiObject(scene, "Buttons", root);
    // Two buttons 220 wide, centred at -130 and 130, leave a gap of 40 between them and 20 at each
    // end of the 520.
    buttons.Place({0.5f, 0.9f}, {520, 70});
    auto& play = ub::TextButton(scene, buttons.transform(), "Play", "PLAY", {0.5f, 0.5f}, {220, 64},
                                {-130, 0}, [self] {
                                    if (self) self->PlayAsGuest();
                                });
    ub::TextButton(
        scene, buttons.transform(), "Quit", "QUIT", {0.5f, 0.5f}, {220, 64}, {130, 0},
        [self] {
            if (self) self->AskQuit();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    buttons.gameObject().SetActive(false);
    // Back asks before leaving, just as the QUIT button does.
    if (auto* ui = ui::UiModule::Find())
        ui->AddBackHandler(login, [self] {
            if (self) self->AskQuit();
        });

    login.version_ = Ref<ui::Text>(version);
    login.buttons_ = Ref<GameObject>(buttons.gameObject());
    login.play_ = Ref<ui::Button>(play);
    login.prompt_ = Ref<ui::Text>(prompt);
    login.logo_ = Ref<SpriteRenderer>(logo);
    login.light_ = Ref<SpriteRenderer>(light);
    login.camera_ = Ref<GameObject>(camera);
    login.startButton_ = Ref<GameObject>(startRt.gameObject());
}

// Returns a reference, so the fallback is a static string that outlives the call.
const std::string& Login::VersionText() const {
    static const std::string kEmpty;
    return version_ ? version_->GetText() : kEmpty;
}

void Login::Start() {
    if (version_) version_->SetText(std::string("v") + build_settings::kVersion);
    StartRoutine(Intro());
}

// Runs over several frames on game time and calls OnIntroEnd at its end. Without a logo there is
// nothing to animate and the title opens at once.
Routine Login::Intro() {
    // The logo drops in and settles, then the title comes alive.
    if (logo_) {
        Transform& t = logo_->transform();
        t.SetLocalScale({2.2f, 2.2f});
        // Size and alpha are set to the values of the first step, so the logo starts large and
        // invisible.
        logo_->color.a = 0;
        for (float e = 0; e < kIntroSeconds; e += Time::deltaTime()) {
            const float k = e / kIntroSeconds;
            // Eases out: the scale is 2.2 at k = 0, 1 + 1.2 * 0.25 = 1.3 at k = 0.5, and nears 1
            // at the end. The alpha runs twice as fast and is full from k = 0.5 on.
            const float s = 1 + 1.2f * (1 - k) * (1 - k);
            t.SetLocalScale({s, s});
            logo_->color.a = std::min(1.0f, k * 2);
            co_await NextFrame();
        }
        // The loop stops before k = 1 is drawn, so the exact end values are set here.
        t.SetLocalScale({1, 1});
        logo_->color.a = 1;
    }
    OnIntroEnd();
}

// Opens the title for input. The flag is set before the buttons are enabled, because PlayAsGuest
// ignores presses without it.
void Login::OnIntroEnd() {
    introFinished_ = true;
    if (light_) light_->gameObject().SetActive(true);
    if (prompt_) prompt_->gameObject().SetActive(true);
    if (camera_) Tweens().ShakePosition(camera_->transform(), 0.5f, 0.5f, 10, 90, true);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayMusic(sv::SOUND_MUSIC_MENU);
    if (startButton_)
        if (auto* button = startButton_->GetComponent<ui::Button>()) button->SetInteractable(true);
    if (buttons_) buttons_->SetActive(true);
    // Focus goes to PLAY only when no popup is up; otherwise it would be taken from the popup's
    // own buttons.
    if (auto* ui = ui::UiModule::Find(); ui && play_ && !PopupShowing()) ui->Select(play_.Get());
    StartRoutine(CycleLogo());
    StartRoutine(BlinkPrompt());
}

// Plays pictures 0, 1, 2, 1 and starts over, so the logo swings back and forth without a jump from
// 2 to 0. logoFrame_ is the place in this list, not the picture: 3 shows the same art as 1.
Routine Login::CycleLogo() {
    ArtLibrary* library = ArtLibrary::Find();
    const auto& frames = LogoFrames();
    while (true) {
        for (size_t i = 0; i < frames.size(); ++i) {
            logoFrame_ = static_cast<int>(i);
            if (logo_ && library) logo_->sprite = library->Load(frames[i]);
            co_await Wait(kLogoFrameSeconds);
        }
        // Hands control back once more after each round, so the endless loop gives way to the
        // engine even if the list were empty.
        co_await NextFrame();
    }
}

// Also turns the light, by 0.4 each frame. Both stop when the prompt is destroyed, since the loop
// runs only while it exists.
Routine Login::BlinkPrompt() {
    while (prompt_) {
        if (light_)
            light_->transform().SetLocalRotation(light_->transform().LocalRotation() + 0.4f);
        // Swings between 0.55 - 0.45 = 0.1 and 0.55 + 0.45 = 1, so the prompt dims but does not
        // vanish. One cycle takes 2 * pi / 4, about 1.6 seconds.
        const float a = 0.55f + 0.45f * std::cos(Time::time() * 4);
        prompt_->SetAlpha(a);
        co_await NextFrame();
    }
}

// Quits only from the popup's callback; without a popup object nothing happens.
void Login::AskQuit() {
    if (Popup* popup = Popup::Instance())
        popup->Show("Do you want to leave the game?", "Quit", framework::PopupType::YesNo,
                    [] { QuitGame(); });
}

// Shared by the full-screen button and PLAY. The popup check keeps a press from starting the game
// while the quit question is open.
void Login::PlayAsGuest() {
    if (!introFinished_ || PopupShowing()) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(sv::SOUND_SFX_EXPLOSIVE);
    if (auto* fading = framework::SceneFading::Instance())
        fading->FadeOutAndLoadScene(sv::SCENE_MENU, true);
}
