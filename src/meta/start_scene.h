#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"

// The first scene: opens the profile storage (and gives the sound manager the stored volumes),
// asks for consent in European Union builds, then opens nextScene ("Login").
class StartScene : public engine::Component {
  public:
    static constexpr const char* kSceneName = "Start";

    StartScene(std::string dataDirOption, bool euBuild, std::string nextScene);
    static void Build(engine::Scene& scene, const std::string& dataDirOption, bool euBuild);

    void Awake() override;
    void Start() override;

  private:
    void Continue();

    std::string dataDirOption_;
    bool euBuild_;
    std::string nextScene_;
};
