/*
 * Keeps scene builders by name and swaps the active scene in two steps. LoadSceneAsync only
 * records a request; ProcessPending builds it into a staged scene, once, and calls Activate when
 * the request allows it, possibly many frames later. Requests made by a running builder wait in
 * afterActivation_ and become the pending load during activation.
 */
#include "engine/core/scene_manager.h"

#include <spdlog/spdlog.h>

#include "engine/time/time.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    // Scenes go before the persistent one, so teardown hooks of the active scene run while
    // persistent objects still exist.
    afterActivation_.reset();
    pending_.reset();
    active_.reset();
    persistent_.reset();
}

int SceneManager::Register(std::string name, SceneBuilder builder) {
    // A known name keeps its build index and only gets the new builder.
    if (const int existing = IndexOf(name); existing >= 0) {
        scenes_[existing].builder = std::move(builder);
        return existing;
    }
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    static const std::string none;
    return buildIndex >= 0 && buildIndex < Count() ? scenes_[buildIndex].name : none;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto op = LoadSceneAsync(name);
    return op != nullptr;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        spdlog::error("cannot load scene \"{}\": no scene of that name is registered", name);
        return nullptr;
    }
    // A builder's request must not replace the load that is running it.
    std::unique_ptr<Pending>& slot = building_ ? afterActivation_ : pending_;
    if (slot)
        spdlog::warn("scene \"{}\" replaces the pending load of \"{}\"", name, slot->op->sceneName);
    // A replaced load never finishes: its caller's handle keeps isDone false.
    slot = std::make_unique<Pending>();
    slot->op = std::make_shared<AsyncSceneLoad>();
    slot->op->sceneName = std::string(name);
    return slot->op;
}

int SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    Pending& p = *pending_;
    if (!p.staged) {
        const int index = IndexOf(p.op->sceneName);
        p.staged = std::make_unique<Scene>(p.op->sceneName, index);
        p.staged->BeginBuilding();
        // While this is set, a builder's load request cannot replace pending_, which p refers to.
        building_ = true;
        scenes_[index].builder(*p.staged);
        building_ = false;
        p.op->progress = 0.9f;
    }
    if (p.op->allowSceneActivation) Activate();
}

void SceneManager::Activate() {
    // Both slots are settled before any hook runs, so a load requested by a hook or listener lands
    // in pending_ and survives for a later ProcessPending.
    std::unique_ptr<Pending> done = std::move(pending_);
    pending_ = std::move(afterActivation_);
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(done->staged);
    old.reset();  // the old scene's objects get their OnDisable and OnDestroy here
    Time::s_.levelLoadTime = Time::s_.time;
    active_->FinishBuilding();
    done->op->progress = 1;
    done->op->isDone = true;
    // Copied so that a listener may add or remove listeners during the calls.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(*active_);
}

}  // namespace engine
