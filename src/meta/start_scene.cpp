/*
 * Runs the start-up steps in a fixed order and then leaves for the next scene. Awake opens the
 * profile storage, which Start needs for the advertising settings and the consent check. Start
 * either goes on directly or waits for the privacy popup to call Continue.
 */
#include "meta/start_scene.h"

#include <SDL.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "framework/static_value.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"
#include "online/ads/ad_controller.h"

StartScene::StartScene(std::string dataDirOption, bool euBuild, std::string nextScene)
    : dataDirOption_(std::move(dataDirOption)),
      euBuild_(euBuild),
      nextScene_(std::move(nextScene)) {}

void StartScene::Build(engine::Scene& scene, const std::string& dataDirOption, bool euBuild) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().backgroundColor = engine::Color{0.02f, 0.02f, 0.03f, 1};
    scene.CreateObject("Start").AddComponent<StartScene>(dataDirOption, euBuild,
                                                         framework::StaticValue::SCENE_LOGIN);
}

void StartScene::Awake() {
    // Must come first: the volumes are read from the storage it opens.
    ProfileStorage::Open(dataDirOption_);
    ProfileStorage::ApplyVolumes();
    // A game is watched without touching the keyboard for minutes at a time.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
}

void StartScene::Start() {
    engine::PrefsStore* store = ProfileStorage::Store();
    if (auto* ads = online::AdController::Instance(); ads && store) {
        // Any stored value other than kPersonalized, a missing one included, counts as no consent.
        ads->SetUserConsent(store->GetString(Popup::kConsentKey) == Popup::kPersonalized);
        ads->ApplySettings(*store);
    }
    Popup* popup = Popup::Instance();
    if (store && popup && Popup::IsConsentNeeded(*store, euBuild_)) {
        popup->ShowPrivacy(*store, [self = engine::Ref<StartScene>(this)] {
            if (self) self->Continue();
        });
        // The popup's callback continues instead; falling through would change the scene before
        // the player has answered.
        return;
    }
    Continue();
}

void StartScene::Continue() {
    engine::Engine::Current().Scenes().LoadScene(nextScene_);
}
