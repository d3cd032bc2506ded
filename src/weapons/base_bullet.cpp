/*
 * Carries a bullet through one shot. Active stores the hit, derives the bullet's side from the
 * attacker, then places and shows it; Update moves it and tests whether it has expired or left the
 * view. A contact looks up the victim for that side, delivers the hit, spawns the effect and ends
 * the bullet. Deactive is the common exit and may return the object to a pool, so a field that
 * Active or Deactive doesn't set keeps its value into the next shot.
 */
#include "weapons/base_bullet.h"

#include <cmath>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"
#include "weapons/enemy_target.h"

namespace SV = framework::StaticValue;

void BaseBullet::Awake() {
    rigid = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void BaseBullet::Update() {
    Move();
    // Move is virtual and an override may end the bullet, so the expiry test runs only if it is
    // still active.
    if (gameObject().ActiveInHierarchy()) TrackingDeactive();
}

void BaseBullet::Move() {
    // A speed of 10 over a 0.02 s frame moves it 0.2 units.
    transform().Translate(transform().Right() * (moveSpeed * engine::Time::deltaTime()));
}

void BaseBullet::TrackingDeactive() {
    if (isTrackingLifeTime && GameData::mode == GameMode::Survival) {
        timerLifeTime += engine::Time::deltaTime();
        if (timerLifeTime >= lifeTime) {
            timerLifeTime = 0;
            Deactive();
            // Leaves before the screen test, which could otherwise end the bullet a second time.
            return;
        }
    }
    if (!isDeactiveWhenOutScreen) return;
    const GameCameraView* view = GameCameraView::Get();
    if (!view) return;
    // No bottom test: bullets fired down a slope stay until they hit something.
    const ViewEdges e = view->Edges();
    const engine::Vec2 p = transform().Position();
    // With the right edge at x = 10, the bullet ends once it is past 10.7.
    if (p.x < e.left.x - kScreenMargin || p.x > e.right.x + kScreenMargin ||
        p.y > e.top.y + kScreenMargin)
        Deactive();
}

bool BaseBullet::IsHeroBullet() const {
    return gameObject().CompareTag(SV::TAG_BULLET_RAMBO);
}
bool BaseBullet::IsEnemyBullet() const {
    return gameObject().CompareTag(SV::TAG_BULLET_ENEMY);
}

BaseUnit* BaseBullet::VictimBehind(const engine::Collider2D& other) const {
    if (IsHeroBullet()) return EnemyBehind(other);
    const UnitRegistry* units = UnitRegistry::TryInstance();
    // A bullet tagged for neither side has no victim, yet a contact still ends it.
    if (!IsEnemyBullet() || !units) return nullptr;
    const engine::GameObject& root = other.transform().Root().gameObject();
    return root.CompareTag(SV::TAG_PLAYER) ? units->GetUnit(root) : nullptr;
}

void BaseBullet::Deliver(BaseUnit& victim, const AttackData& hit) {
    victim.TakeDamage(hit);
    if (IsEnemyBullet()) framework::PostEvent<framework::EventID::EnemyShootHitPlayer>(hit);
}

void BaseBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;  // already ended by an earlier contact
    if (BaseUnit* victim = VictimBehind(other)) Deliver(*victim, attackData);
    // Comes before Deactive because it reads the bullet's position, which storing may change.
    SpawnHitEffect();
    Deactive();
}

void BaseBullet::SpawnHitEffect() {
    const EffectObjectName effect = HitEffect();
    if (effect == EffectObjectName::None) return;
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(effect, transform().Position());
}

// A reused bullet may have served the other side, so every branch sets both tag and layer. An
// attacker that is gone counts as neither side.
void BaseBullet::SetTagAndLayer() {
    const BaseUnit* attacker = attackData.attacker.Get();
    engine::GameObject& self = gameObject();
    if (attacker && attacker->gameObject().CompareTag(SV::TAG_PLAYER)) {
        self.SetTag(SV::TAG_BULLET_RAMBO);
        self.SetLayer(framework::GameLayers::BULLET_RAMBO);
    } else if (attacker && attacker->gameObject().CompareTag(SV::TAG_ENEMY)) {
        self.SetTag(SV::TAG_BULLET_ENEMY);
        self.SetLayer(framework::GameLayers::BULLET_ENEMY);
    } else {
        self.SetTag(SV::TAG_NONE);
        self.SetLayer(SV::LAYER_DEFAULT);
    }
}

void BaseBullet::PlaceAt(engine::Vec2 position, engine::Vec2 direction) {
    // Up, (0, 1), gives 90 degrees; left, (-1, 0), gives 180.
    const float degrees = std::atan2(direction.y, direction.x) * engine::kRad2Deg;
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetPosition(position);
        body->SetRotation(degrees);
    } else {
        transform().SetPosition(position);
        transform().SetRotation(degrees);
    }
}

void BaseBullet::Active(const AttackData& hit, const engine::Transform& releasePoint, float speed,
                        engine::Transform* parent) {
    // Must be stored before SetTagAndLayer, which reads the attacker from it.
    attackData = hit;
    moveSpeed = speed;
    SetTagAndLayer();
    if (parent) transform().SetParent(parent);
    PlaceAt(releasePoint.Position(), releasePoint.Right());
    // Shown last, when side and place are already set.
    gameObject().SetActive(true);
}

void BaseBullet::Deactive() {
    // Cleared on every exit, so a reused bullet gets its full lifetime.
    timerLifeTime = 0;
    if (const auto pool = Pool())
        framework::PoolingController::Instance()->Store(*pool, gameObject());
    else
        gameObject().SetActive(false);
}

BaseBullet* SpawnBullet(framework::PoolKind kind, std::string_view templatePath) {
    engine::GameObject* object =
        framework::PoolingController::Instance()->TakeOrBuild(kind, templatePath);
    if (!object) return nullptr;
    BaseBullet* bullet = object->GetComponent<BaseBullet>();
    // An object without a bullet is of no use to the caller, so it is destroyed rather than left
    // in the scene.
    if (!bullet) object->scene().Destroy(*object);
    return bullet;
}
