#pragma once

#include "engine/core/component.h"

// The submarine that hunts the boat from behind: it keeps `offset` units behind the player,
// closing in by a unit for each obstacle the boat rams; touching anything (the boat it caught,
// the end marker) sends it back to `defaultOffset`, as does the boat's stop.
class ChasingSubmarine : public engine::Component {
  public:
    static constexpr float kFollowFactor = 1.5f;

    float defaultOffset = 7.5f;
    float offset = 7.5f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
