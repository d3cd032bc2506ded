/*
 * Flies a stone along an arc worked out once at launch. Active copies the target's position and
 * derives the starting velocity, Move bends that velocity by gravity each step, and the first
 * contact breaks the stone whatever it meets. Launch and flight have to use the same gravity, or
 * the stone would miss the point it was aimed at.
 */
#include "enemies/boss_monkey_stones.h"

#include <cmath>

#include "enemies/base_boss.h"
#include "enemies/boss_megatank.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "units/unit_services.h"

namespace {

// Gives the strength without its sign, so -9.81 becomes 9.81; Move then subtracts it.
float Gravity(engine::Scene& scene) {
    return std::abs(engine::PhysicsWorld::Of(scene).Gravity().y);
}

}  // namespace

void LobbedStone::Active(const AttackData& hit, const engine::Transform& startPoint,
                         const engine::Transform& endPoint, engine::Vec2 throwDirection) {
    attackData = hit;
    moveSpeed = 0;
    timerLifeTime = 0;
    // A copy of the position, so the stone does not follow a hero who walks on.
    destination = endPoint.Position();
    SetTagAndLayer();
    const engine::Vec2 from = startPoint.Position();
    // The same lob as a thrown grenade's: the speed along the throw that lands on the point.
    velocity = throwDirection.Normalized() *
               RocketBossMegatank::LaunchSpeed(from, destination, throwDirection, Gravity(scene()));
    PlaceAt(from, velocity);
    gameObject().SetActive(true);
    if (engine::AudioSource* source = audioSource.Get(); source && !soundMoving.empty())
        if (auto* sounds = framework::SoundManager::Instance())
            if (engine::AudioClipPtr clip = sounds->GetAudioClip(soundMoving)) {
                source->SetLoop(true);
                source->SetClip(std::move(clip));
                source->Play();
            }
}

void LobbedStone::Move() {
    const float dt = engine::Time::deltaTime();
    // Gravity is applied before the step: with a rise of 5, gravity 10 and a step of 0.1 s, the
    // speed drops to 4 and the stone rises 0.4.
    velocity.y -= Gravity(scene()) * dt;
    PlaceAt(transform().Position() + velocity * dt, velocity);
}

const std::string& LobbedStone::BreakSound() const {
    static const std::string kBreak = "sfx_explosive";
    return kBreak;
}

void LobbedStone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;  // already broken by an earlier contact
    if (BaseUnit* hero = HeroBehind(other)) hero->TakeDamage(attackData);
    SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get())
        camera->AddShake(ShakeAmount(), ShakeSeconds());
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(BreakSound());
    Deactive();
}

void LobbedStone::Deactive() {
    // Lets go of the looping flight sound; Active sets the clip again on the next throw.
    if (engine::AudioSource* source = audioSource.Get()) source->SetClip(nullptr);
    BaseBullet::Deactive();
}
