#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace framework {

// Base of the scene-wide managers. Instance() returns the cached instance; without one it
// searches the active scene, and without one there it creates a scene object carrying a T,
// named after the type (or T::kSingletonName). A later duplicate destroys itself.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (T* cached = instance_.Get(); cached && !cached->gameObject().IsDestroyPending())
            return cached;
        engine::Scene& scene = engine::Engine::Current().ActiveScene();
        T* found = scene.FindObjectOfType<T>(true);
        if (!found) found = &scene.CreateObject(Name()).template AddComponent<T>();
        instance_ = engine::Ref<T>(found);
        return found;
    }
    static bool Exists() { return instance_.Get() != nullptr; }
    static void Reset() { instance_.Reset(); }

    void Awake() override {
        if (T* other = instance_.Get(); other && other != this) {
            scene().Destroy(*this);
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        OnSingletonAwake();
    }

  protected:
    virtual void OnSingletonAwake() {}

  private:
    static std::string Name() {
        if constexpr (requires { T::kSingletonName; }) {
            return T::kSingletonName;
        } else {
            return T::kTypeName;
        }
    }
    static inline engine::Ref<T> instance_;
};

}  // namespace framework
