#pragma once

#include <string>

#include "engine/core/component.h"

class Map;
class RubberBoat;

// Stage logic that a map carries besides its zones: how the hero is brought in or across.
class BaseCustomMap : public engine::Component {
  public:
    virtual void Init() {}
    virtual void Init(Map& /*map*/) {}
};

// A stage ridden on the rubber boat from its start: Init puts a boat at the map's
// `playerSpawnPoint`, seats the hero (already created there) in it and has the camera follow
// the boat.
class CustomMapRacingBoat : public BaseCustomMap {
  public:
    std::string boatTemplate = "Objects/rubber_boat";
    bool isBoatAutoMoveFirst = true;

    RubberBoat* Boat() const { return boat_.Get(); }

    using BaseCustomMap::Init;
    void Init(Map& map) override;

  private:
    engine::Ref<RubberBoat> boat_;
};

// A ferry in a stage on foot: a boat waits at the object; walking into the object's trigger
// seats the hero, and the boat runs on its own to the "Get out Vehicle" marker, then glides to
// `stopPoint`, where he steps ashore.
class CustomMapTranportBoat : public BaseCustomMap {
  public:
    std::string boatTemplate = "Objects/rubber_boat";
    engine::Ref<engine::GameObject> stopPoint;

    RubberBoat* Boat() const { return boat_.Get(); }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Ref<RubberBoat> boat_;
};
