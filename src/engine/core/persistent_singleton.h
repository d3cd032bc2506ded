#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

// A one-per-run manager that survives scene changes. The first instance moves its root object to
// the persistent scene; a later duplicate (a scene that carries its own copy, opened again)
// destroys its own object in Awake and reports IsDuplicate().
template <class T>
class PersistentSingleton : public Component {
  public:
    static T* Instance() { return instance_.Get(); }

    void Awake() final {
        if (instance_ && instance_.Get() != this) {
            duplicate_ = true;
            scene().Destroy(transform().Root().gameObject());
            return;
        }
        instance_ = Ref<T>(static_cast<T*>(this));
        Engine::Current().DontDestroyOnLoad(gameObject());
        OnFirstAwake();
    }
    bool IsDuplicate() const { return duplicate_; }

  protected:
    // Awake of the instance that stays.
    virtual void OnFirstAwake() {}

  private:
    static inline Ref<T> instance_;
    bool duplicate_ = false;
};

}  // namespace engine
