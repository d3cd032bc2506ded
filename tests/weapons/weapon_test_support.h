#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/pooling_controller.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "modes/effect_controller.h"
#include "modes/modes_test_support.h"
#include "support/event_recording.h"
#include "weapons/base_bullet.h"
#include "weapons/base_gun.h"
#include "weapons/weapon_templates.h"

namespace weapons_test {

namespace SV = framework::StaticValue;
using engine::Vec2;

// A "GamePlay" scene with the game's physics layers, the shipped stats assets and sounds (on the
// recording audio backend), the weapon templates, an effect controller with one particle system
// per effect kind, a shooter playing the hero and dummy enemies.
class WeaponSceneTest : public modes_test::GamePlaySceneTest {
  protected:
    void SetUp() override {
        modes_test::GamePlaySceneTest::SetUp();
        ServeShippedResources();
        unit_test::Assets()["Test/unit_lv3"] = unit_test::StatsJson(10, 100000, 0);
        framework::GameLayers::SetUp(engine::PhysicsWorld::Of(scene()));
        engine::PhysicsWorld::Of(scene()).SetGravity({0, -20});

        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine.AddModule<engine::AudioModule>(std::move(backend), ShippedRoot());
        scene().CreateObject("SoundManager").AddComponent<framework::SoundManager>();
        effects = &scene().CreateObject("EffectController").AddComponent<EffectController>();
        for (int kind = 1; kind < kEffectObjectNameCount; ++kind) {
            auto& system = scene()
                               .CreateObject("Effect " + std::to_string(kind))
                               .AddComponent<engine::ParticleSystem>();
            system.settings.duration = 1000;  // playing from its first use to the end
            system.settings.bursts = {{0, 1}};
            effects->SetParticleEffect(static_cast<EffectObjectName>(kind), &system);
            particles[static_cast<size_t>(kind)] = &system;
        }
        RegisterWeaponTemplates(engine.Templates());
        RegisterEffectTemplates(engine.Templates());

        shooterObject = &scene().CreateObject("Shooter");
        shooterObject->SetTag(SV::TAG_PLAYER);
        shooterObject->SetLayer(framework::GameLayers::PLAYER);
        shooter = &shooterObject->AddComponent<unit_test::TestUnit>();
        shooter->Active(0, 3, {0, 0});
        controller->AddUnit(*shooterObject, *shooter);
        controller->SetPlayer(shooter);
        using framework::EventID;
        testing_support::ListenToEach<EventID::OutOfAmmo>(
            listenerOwner, [this](EventID id) { events.push_back(id); });
        testing_support::ListenToEach<EventID::EnemyShootHitPlayer>(
            listenerOwner, [this](EventID id, const AttackData& hit) {
                events.push_back(id);
                hitsOnPlayer.push_back(hit);
            });
        testing_support::ListenToEach<EventID::GrenadeKillEnemyAtOnce>(
            listenerOwner, [this](EventID id, int kills) {
                events.push_back(id);
                counts.push_back(kills);
            });
        audio->ClearCalls();
    }
    // A gun of the shooter, held at its feet facing +x.
    BaseGun& Gun(int id, int level = 1) {
        BaseGun* gun = CreateGun(id, level, *shooter, &shooterObject->transform());
        EXPECT_NE(gun, nullptr) << "gun " << id;
        return *gun;
    }
    AttackData Hit(float damage, BaseUnit* attacker = nullptr) const {
        return AttackData(attacker ? attacker : shooter, damage);
    }

    // A dummy enemy: a root tagged "Enemy" with one trigger hit shape of the given half size on
    // the enemy body layer, registered with the game controller. It never dies unless told.
    unit_test::TestUnit& Dummy(Vec2 at, int level = 3, Vec2 halfSize = {0.25f, 0.6f}) {
        auto& object = scene().CreateObject("Dummy " + std::to_string(dummies.size()));
        object.SetTag(SV::TAG_ENEMY);
        object.SetLayer(framework::GameLayers::BODY_ENEMY);
        object.AddComponent<engine::BoxCollider2D>(halfSize * 2).SetTrigger(true);
        auto& unit = object.AddComponent<unit_test::TestUnit>();
        unit.Active(0, level, at);
        controller->AddUnit(object, unit);
        dummies.push_back(&unit);
        return unit;
    }
    float DamageTaken(const BaseUnit& unit) const { return unit.stats.MaxHp() - unit.stats.HP(); }

    // A solid static box on a layer (walls: Obstacle, floors: Ground).
    engine::GameObject& Wall(Vec2 at, Vec2 size, int layer = framework::GameLayers::OBSTACLE) {
        auto& object = scene().CreateObject("Wall");
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider2D>(size);
        return object;
    }

    // The live bullets of a pooled kind.
    std::vector<BaseBullet*> Bullets(framework::PoolKind kind) {
        std::vector<BaseBullet*> out;
        auto& group = framework::PoolingController::Instance()->GroupFor(kind);
        for (engine::Transform* child : group.Children())
            if (child->gameObject().ActiveInHierarchy())
                if (auto* bullet = child->gameObject().GetComponent<BaseBullet>())
                    out.push_back(bullet);
        return out;
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& c : audio->Calls())
            n += c.op == engine::AudioCall::Op::Play && c.clip == clip;
        return n;
    }
    // Whether the effect controller has played an effect kind since the test began.
    bool EffectPlayed(EffectObjectName kind) const {
        return particles[static_cast<size_t>(kind)]->IsPlaying();
    }

    engine::NullAudioBackend* audio = nullptr;
    EffectController* effects = nullptr;
    std::array<engine::ParticleSystem*, kEffectObjectNameCount> particles{};
    engine::GameObject* shooterObject = nullptr;
    unit_test::TestUnit* shooter = nullptr;
    std::vector<unit_test::TestUnit*> dummies;
    std::vector<int> counts;
    std::vector<AttackData> hitsOnPlayer;
};

}  // namespace weapons_test
