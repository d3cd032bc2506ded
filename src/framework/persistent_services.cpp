/*
 * Creates each run-wide object behind its own Instance() check, so a repeated call fills in just
 * what is absent. The check on the loading screen stands for the whole popup canvas: the
 * instant-loading overlay is built along with it and is not tested separately.
 */
#include "framework/persistent_services.h"

#include "engine/ui/ui_objects.h"
#include "framework/instant_loading.h"
#include "framework/keep_across_scenes.h"
#include "framework/loading.h"
#include "framework/main_thread_dispatcher.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"

namespace framework {

namespace {
// Above every screen's own canvas.
constexpr int kPopupSortOrder = 100;
}  // namespace

void CreatePersistentServices(engine::Scene& scene) {
    if (!SoundManager::Instance()) scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    if (!SceneFading::Instance()) scene.CreateObject("SceneFading").AddComponent<SceneFading>();
    if (!MainThreadDispatcher::Instance())
        scene.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    // Loading::Awake() sets the instance tested here, so both overlays and their canvas are made
    // together or not at all.
    if (!Loading::Instance()) {
        engine::ui::Canvas& popup = engine::ui::CreateCanvas(scene, "Popup");
        popup.SetSortOrder(kPopupSortOrder);
        Loading::Create(scene, popup.transform());
        InstantLoading::Create(scene, popup.transform());
        // Last: it moves the finished tree to the persistent scene.
        popup.gameObject().AddComponent<KeepAcrossScenes>();
    }
}

}  // namespace framework
