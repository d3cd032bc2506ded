#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background scene load. Progress stops at 0.9 until activation is allowed.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Registered scenes by name and build index; the active scene and the persistent one that holds
// objects surviving scene changes.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    int Register(std::string name, SceneBuilder builder);
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    int IndexOf(std::string_view name) const;
    const std::string& NameOf(int buildIndex) const;
    int Count() const { return static_cast<int>(scenes_.size()); }

    // Replaces the active scene at the end of this frame. Unknown names are logged and ignored.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex) { return LoadScene(NameOf(buildIndex)); }
    // Builds the scene in the background; it replaces the active scene at the end of the first
    // frame after the build in which allowSceneActivation is true. Asked for while a scene is
    // being built (from its builder), the load waits until that scene has been activated.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);

    Scene& Active() { return *active_; }
    Scene& Persistent() { return *persistent_; }
    bool IsLoading() const { return pending_ != nullptr; }

    // Called with the new active scene once its objects are awake.
    int AddLoadedListener(std::function<void(Scene&)> listener);
    void RemoveLoadedListener(int id);

    // End-of-frame work of the frame loop: builds and activates pending scenes.
    void ProcessPending();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        std::shared_ptr<AsyncSceneLoad> op;
        std::unique_ptr<Scene> staged;
    };
    void Activate();

    std::vector<Entry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<Pending> afterActivation_;  // requested by a builder
    bool building_ = false;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
