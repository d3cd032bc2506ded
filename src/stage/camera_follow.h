#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "framework/game_layers.h"
#include "framework/singleton.h"
#include "units/unit_services.h"

namespace engine {
class Camera;
}
class SlowMotion;

// The game camera: follows a target within margins that confine it to the current zone,
// slides to the hero when a zone is cleared, shakes, and gives the view's edge points that
// spawners and units compare against. Provides the GameCameraView service.
class CameraFollow : public framework::Singleton<CameraFollow>, public GameCameraView {
  public:
    static constexpr const char* kTypeName = "Main Camera";
    static constexpr float kDefaultSize = 4;
    static constexpr float kDepth = -10;
    static constexpr float kZoneSlideSpeed = 10;

    // Scene-set.
    float paddingHorizontal = 0, paddingVertical = 0;
    float followSpeed = 20;
    // What blocks a side entry and what counts as ground below it.
    engine::LayerMask layerCheckSpawnGroundEnemy = framework::GameLayers::kSolid;
    std::vector<engine::Ref<engine::GameObject>> patrolPoints;

    // World bounds of the view.
    float marginLeft = -1000, marginRight = 1000, marginTop = 1000, marginBottom = -1000;

    // The followed point, or none.
    engine::GameObject* Target() const { return target_.Get(); }
    void SetTarget(engine::GameObject* target);
    // Jumps to a point (its x and y).
    void SetInitialPoint(engine::Vec2 point);
    // View half height; recomputes the extents, the edge points and the aircraft entries.
    void SetCameraSize(float size);
    float GetCameraSize() const;
    void InitMargin() { SetCameraSize(GetCameraSize()); }
    float HorzExtent() const { return horzExtent_; }

    void SetMarginLeft(float value) { marginLeft = value; }
    void SetMarginRight(float value) { marginRight = value; }
    void SetMarginTop(float value) { marginTop = value; }
    void SetMarginBottom(float value) { marginBottom = value; }

    // The shake eases from `amount` to rest over `duration` seconds.
    void AddShake(float amount, float duration) override;
    float ShakeAmount() const { return shakeAmount_; }
    // After a slow motion: follow the hero again at the default size.
    void ResetCameraToPlayer();

    // The current world positions of the view's edge midpoints.
    engine::Vec2 Left() const;
    engine::Vec2 Right() const;
    engine::Vec2 Top() const;
    engine::Vec2 Bottom() const;
    ViewEdges Edges() const override { return {Left(), Right(), Top(), Bottom()}; }

    // Where aircraft enter: 2 units beyond the left edge and 2 below the top, and its mirror
    // about the view's centre. Both follow the view.
    engine::Vec2 PointAirSpawnLeft() const;
    engine::Vec2 PointAirSpawnRight() const;
    // Ground entries 2 units beyond each side edge.
    engine::Vec2 GetPointGroundSpawnLeft() const;
    engine::Vec2 GetPointGroundSpawnRight() const;
    // A ground entry is free when nothing of layerCheckSpawnGroundEnemy lies between it and the
    // edge and there is ground within 3 units below it.
    bool IsCanSpawnGroundEnemyFromLeft() const;
    bool IsCanSpawnGroundEnemyFromRight() const;
    // The next of patrolPoints after `index` (which advances, cycling); the view's default
    // points when there are none.
    engine::Vec2 GetNextDestination(int& patrolIndex) const override;

    bool flagSlowMotion = false;
    SlowMotion& slowMotion();
    bool IsSlowMotionShowing() const override;
    void ShowSlowMotion(float seconds, std::function<void()> onEnd) override;

    void LateUpdate() override;
    void OnDestroy() override;

  protected:
    void OnSingletonAwake() override;

  private:
    void OnMoveCameraToNewZone(int zoneId);
    engine::Vec2 Clamp(engine::Vec2 desired) const;
    // The picture follows the target as it is drawn (between physics steps) by the same rule
    // as the view follows it in the simulation; the camera shows the difference as its draw
    // offset.
    void FollowInPicture(engine::Vec2 simulated, bool following);
    bool IsCanSpawnGroundEnemy(engine::Vec2 spawn, engine::Vec2 edge) const;

    engine::Ref<engine::GameObject> target_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<SlowMotion> slowMotion_;
    float horzExtent_ = 0, vertExtent_ = 0;
    float shakeAmount_ = 0, shakeDelta_ = 0;
    bool flagMoveToNewZone_ = false;
    float nextZoneX_ = 0;
    int tmpZoneId_ = 0;
    engine::Vec2 drawn_;
    bool hasDrawn_ = false;
};
