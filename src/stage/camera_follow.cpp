/*
 * Places the game view on each LateUpdate in one of four ways, tried in order: sliding to a new
 * zone, staying put without a target, shaking round the target, or easing after it. Each ends in
 * FollowInPicture, which shifts only the drawn picture, not the transform. The edge and entry
 * points come from the transform and the extents stored by SetCameraSize. Following and shaking
 * pass their goal through Clamp; the zone slide does not.
 */
#include "stage/camera_follow.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "stage/slow_motion.h"
#include "units/unit_registry.h"

namespace {
constexpr float kSpawnBeyondEdge = 2;
constexpr float kAirSpawnBelowTop = 2;
constexpr float kGroundProbe = 3;
}  // namespace

void CameraFollow::OnSingletonAwake() {
    auto* cam = GetComponent<engine::Camera>();
    // The camera and the slow motion are added when the scene object lacks them, because later
    // methods use both without a null check.
    if (!cam) cam = &gameObject().AddComponent<engine::Camera>();
    camera_ = engine::Ref<engine::Camera>(cam);
    auto* slow = GetComponent<SlowMotion>();
    if (!slow) slow = &gameObject().AddComponent<SlowMotion>();
    slowMotion_ = engine::Ref<SlowMotion>(slow);
    GameCameraView::Provide(*this, *this);
    framework::RegisterListener<framework::EventID::MoveCameraToNewZone>(
        *this, [this](const int& zoneId) { OnMoveCameraToNewZone(zoneId); });
    // Must follow the camera lookup: it reads the camera's size and stores the extents, which are
    // zero until then.
    InitMargin();
}

void CameraFollow::OnDestroy() {
    GameCameraView::Withdraw(*this);
}

SlowMotion& CameraFollow::slowMotion() {
    return *slowMotion_;
}
void CameraFollow::ShowSlowMotion(float seconds, std::function<void()> onEnd) {
    slowMotion().Show(seconds, std::move(onEnd));
}

bool CameraFollow::IsSlowMotionShowing() const {
    return slowMotion_ && slowMotion_->IsShowing();
}

void CameraFollow::SetTarget(engine::GameObject* target) {
    target_ = engine::Ref<engine::GameObject>(target);
}

void CameraFollow::SetInitialPoint(engine::Vec2 point) {
    transform().SetPosition(engine::Vec3{point, kDepth});
}

void CameraFollow::SetCameraSize(float size) {
    camera_->orthographicSize = size;
    // The size is half the view's height: size 4 at an aspect of 1.5 gives a half width of 6. The
    // aspect is read only here, so a changed screen shape needs another call.
    vertExtent_ = size;
    horzExtent_ = size * engine::Screen::Aspect();
}

float CameraFollow::GetCameraSize() const {
    return camera_->orthographicSize;
}

void CameraFollow::AddShake(float amount, float duration) {
    shakeAmount_ = amount;
    // Strength lost per second: an amount of 0.5 over 0.25 s fades at 2 per second. Without a
    // positive duration the rate equals the amount, so the shake lasts one second.
    shakeDelta_ = duration > 0 ? amount / duration : amount;
}

void CameraFollow::ResetCameraToPlayer() {
    flagSlowMotion = false;
    // Without a hero the present target is kept, but the size is still reset.
    if (BaseUnit* hero = UnitRegistry::TryPlayer()) SetTarget(&hero->gameObject());
    SetCameraSize(kDefaultSize);
}

engine::Vec2 CameraFollow::Left() const {
    return transform().Position() - engine::Vec2{horzExtent_, 0};
}
engine::Vec2 CameraFollow::Right() const {
    return transform().Position() + engine::Vec2{horzExtent_, 0};
}
engine::Vec2 CameraFollow::Top() const {
    return transform().Position() + engine::Vec2{0, vertExtent_};
}
engine::Vec2 CameraFollow::Bottom() const {
    return transform().Position() - engine::Vec2{0, vertExtent_};
}

engine::Vec2 CameraFollow::PointAirSpawnLeft() const {
    return {Left().x - kSpawnBeyondEdge, Top().y - kAirSpawnBelowTop};
}
engine::Vec2 CameraFollow::PointAirSpawnRight() const {
    return {Right().x + kSpawnBeyondEdge, Top().y - kAirSpawnBelowTop};
}
engine::Vec2 CameraFollow::GetPointGroundSpawnLeft() const {
    return {Left().x - kSpawnBeyondEdge, Left().y};
}
engine::Vec2 CameraFollow::GetPointGroundSpawnRight() const {
    return {Right().x + kSpawnBeyondEdge, Right().y};
}

bool CameraFollow::IsCanSpawnGroundEnemy(engine::Vec2 spawn, engine::Vec2 edge) const {
    auto& world = engine::PhysicsWorld::Of(scene());
    // A hit here means something solid stands between the entry and the view, so an enemy could
    // not walk in.
    if (world.Linecast(spawn, edge, layerCheckSpawnGroundEnemy)) return false;
    // Here a hit is wanted: it is the ground for the enemy to stand on.
    return static_cast<bool>(
        world.Linecast(spawn, spawn - engine::Vec2{0, kGroundProbe}, layerCheckSpawnGroundEnemy));
}
bool CameraFollow::IsCanSpawnGroundEnemyFromLeft() const {
    return IsCanSpawnGroundEnemy(GetPointGroundSpawnLeft(), Left());
}
bool CameraFollow::IsCanSpawnGroundEnemyFromRight() const {
    return IsCanSpawnGroundEnemy(GetPointGroundSpawnRight(), Right());
}

engine::Vec2 CameraFollow::GetNextDestination(int& patrolIndex) const {
    if (patrolPoints.empty()) return GameCameraView::GetNextDestination(patrolIndex);
    // Advances before reading: with three points, index 0 gives point 1 and index 2 wraps to point
    // 0. Start from -1 to get point 0 first.
    patrolIndex = patrolIndex + 1 >= static_cast<int>(patrolPoints.size()) ? 0 : patrolIndex + 1;
    const auto& point = patrolPoints[static_cast<size_t>(patrolIndex)];
    // An emptied entry yields the camera's own position, so the caller still gets a usable point.
    return point ? point->transform().Position() : transform().Position();
}

void CameraFollow::OnMoveCameraToNewZone(int zoneId) {
    flagMoveToNewZone_ = true;
    tmpZoneId_ = zoneId;
    nextZoneX_ = transform().Position().x;
    // The hero's x is taken once, so the slide has a fixed goal even if he walks on. Without a
    // hero the goal is the present x and the slide ends on the next update.
    if (BaseUnit* hero = UnitRegistry::TryPlayer()) nextZoneX_ = hero->transform().Position().x;
}

engine::Vec2 CameraFollow::Clamp(engine::Vec2 p) const {
    // Right over left and bottom over top when the bounds are narrower than the view.
    if (p.x - horzExtent_ < marginLeft) p.x = marginLeft + horzExtent_;
    // With margins 0 and 6 and a half width of 4, x = 1 is first raised to 4, then lowered to 2:
    // the right edge holds at 6 and the left one shows -2.
    if (p.x + horzExtent_ > marginRight) p.x = marginRight - horzExtent_;
    if (p.y + vertExtent_ > marginTop) p.y = marginTop - vertExtent_;
    if (p.y - vertExtent_ < marginBottom) p.y = marginBottom + vertExtent_;
    return p;
}

void CameraFollow::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Vec2 position = transform().Position();
    // The slide comes first and returns early, so a shake added meanwhile keeps its full strength
    // until the slide is over.
    if (flagMoveToNewZone_) {
        position.x = engine::mathf::MoveTowards(position.x, nextZoneX_, kZoneSlideSpeed * dt);
        transform().SetPosition(engine::Vec3{position, kDepth});
        FollowInPicture(position, false);
        // Exact comparison works because MoveTowards returns the goal itself once it is within one
        // step.
        if (position.x == nextZoneX_) {
            // Cleared before the event is posted, so a listener that starts another slide does not
            // have it cancelled here.
            flagMoveToNewZone_ = false;
            framework::PostEvent<framework::EventID::ClearZone>(tmpZoneId_);
        }
        return;
    }
    engine::GameObject* target = target_.Get();
    if (!target) {
        FollowInPicture(position, false);
        return;
    }
    const engine::Vec2 anchor =
        target->transform().Position() + engine::Vec2{paddingHorizontal, paddingVertical};
    if (shakeAmount_ != 0) {
        // Faded before use, and it lands exactly on 0, which ends the shake at the test above.
        shakeAmount_ = engine::mathf::MoveTowards(shakeAmount_, 0, shakeDelta_ * dt);
        const engine::Vec2 offset{engine::Random::Range(-shakeAmount_, shakeAmount_),
                                  engine::Random::Range(-shakeAmount_, shakeAmount_)};
        // Clamped after the offset, so a shake at a zone's border does not show what lies beyond
        // it. The view sits at the target directly, without easing.
        const engine::Vec2 shaken = Clamp(anchor + offset);
        transform().SetPosition(engine::Vec3{shaken, kDepth});
        FollowInPicture(shaken, false);
        return;
    }
    // The share of the remaining gap covered this frame: speed 20 at 0.02 s gives 0.4. The limit
    // of 1 keeps a long frame from overshooting.
    const float t = engine::mathf::Clamp01(followSpeed * dt);
    const engine::Vec2 followed = engine::Vec2::Lerp(position, Clamp(anchor), t);
    transform().SetPosition(engine::Vec3{followed, kDepth});
    FollowInPicture(followed, true);
}

void CameraFollow::FollowInPicture(engine::Vec2 simulated, bool following) {
    // Further apart than a few steps of motion means a jump (a new zone, a start point): the
    // picture jumps along.
    constexpr float kMaxApart = 1;
    engine::GameObject* target = target_.Get();
    const auto* body = target ? target->GetComponent<engine::Rigidbody2D>() : nullptr;
    // Falls back to the simulated position when there is nothing to smooth: no physics body, no
    // earlier picture, or a gap too wide to ease across.
    if (!following || !body || !hasDrawn_ || (drawn_ - simulated).Length() > kMaxApart) {
        drawn_ = simulated;  // a slide or a shake is drawn as simulated
    } else {
        const engine::Vec2 anchor =
            body->DrawnPosition() + engine::Vec2{paddingHorizontal, paddingVertical};
        const float t = engine::mathf::Clamp01(followSpeed * engine::Time::deltaTime());
        // Eases from the last drawn position, not the simulated one, so the picture keeps its own
        // continuous path.
        drawn_ = engine::Vec2::Lerp(drawn_, Clamp(anchor), t);
    }
    hasDrawn_ = true;
    // Only the offset changes. Code that reads the view's edges keeps seeing the simulated
    // position, whatever the picture shows.
    if (camera_) camera_->drawOffset = drawn_ - simulated;
}
