#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace framework {

// Marker: its object survives scene changes from the moment it is created.
class KeepAcrossScenes : public engine::Component {
  public:
    void Awake() override { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }
};

}  // namespace framework
