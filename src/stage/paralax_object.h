#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

// The parallax background: three bands of pieces that scroll against the camera's movement,
// each at its own speed, while the hero moves. A piece that passes `endPoint` comes back at
// `startPoint` and the other way round, so each band repeats endlessly. The background rides
// with the camera; positions are along its x.
class ParalaxObject : public engine::Component {
  public:
    static constexpr float kMinCameraMove = 0.02f;

    float nearSpeed = 1.5f, middleSpeed = 0.8f, farSpeed = 0.3f;
    // Local x bounds of the bands: pieces leave at one and come back at the other.
    float startPoint = 20, endPoint = -20;
    std::vector<engine::Ref<engine::GameObject>> nearObjects, middleObjects, farObjects;

    void Start() override;
    void LateUpdate() override;

  private:
    void MoveBand(std::vector<engine::Ref<engine::GameObject>>& band, float speed, float sign);

    float lastCameraX_ = 0;
};

// A background that scrolls its picture in place: the sprite's texture offset moves against the
// camera at `speed` (texture widths a second) while the hero moves. For pictures drawn as a
// tile.
class ParalaxUV : public engine::Component {
  public:
    float speed = 0.05f;

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::SpriteRenderer> renderer_;
    float lastCameraX_ = 0;
};
