#pragma once

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace framework {

// Base of the scene-wide managers. A scene creates the managers it needs while it is assembled
// (GetOrCreate); play code then only looks them up, so a missing manager shows as a fault of the
// scene instead of an empty stand-in. A later duplicate destroys itself.
template <class T>
class Singleton : public engine::Component {
  public:
    // The scene's instance. Its absence is a fault of the scene's assembly: logged, then the
    // program stops (never an empty manager, never a null to dereference).
    static T* Instance() {
        if (T* found = TryInstance()) return found;
        spdlog::critical(
            "{}: the active scene has none; it must be created when the scene is built", Name());
        std::abort();
    }
    // The scene's instance, or null where a scene may lack one (callers skip their step).
    static T* TryInstance() {
        if (T* cached = instance_.Get(); cached && !cached->gameObject().IsDestroyPending())
            return cached;
        // Scenes torn down with their engine have none to search.
        if (!engine::Engine::Exists()) return nullptr;
        T* found = engine::Engine::Current().ActiveScene().FindObjectOfType<T>(true);
        if (found) instance_ = engine::Ref<T>(found);
        return found;
    }
    // The scene's instance, made on a new object named after the type (or T::kSingletonName)
    // when there is none: for the scene's assembly.
    static T& GetOrCreate() {
        if (T* found = TryInstance()) return *found;
        T& made =
            engine::Engine::Current().ActiveScene().CreateObject(Name()).template AddComponent<T>();
        instance_ = engine::Ref<T>(made);
        return made;
    }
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
