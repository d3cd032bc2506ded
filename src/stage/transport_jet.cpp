/*
 * Flies a plane object through two chained tweens. Active starts the looping sound and the flight
 * to the drop point; when that ends, TransportJetDone is posted and Escape is scheduled, whose own
 * tween climbs, stops the sound and destroys the object. EnableAudioMove relies on the source and
 * clip that Awake looks up. The template function at the end builds the object all this runs on.
 */
#include "stage/transport_jet.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"

namespace sv = framework::StaticValue;

void TransportJet::Awake() {
    if (!audioMove)
        audioMove = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        soundMove = sounds->GetAudioClip(sv::SOUND_SFX_PLANE_MOVE);
}

void TransportJet::Active(engine::Vec2 destination) {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->State().SetAnimation(0, move, true);
    EnableAudioMove(true);
    // The callback holds a Ref instead of `this` and checks it on arrival, so a jet destroyed on
    // the way posts no event.
    engine::Ref<TransportJet> self(this);
    engine::Engine::Current()
        .Tweens()
        .Move(transform(), destination, kFlightSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete([self] {
            TransportJet* jet = self.Get();
            if (!jet) return;
            framework::PostEvent<framework::EventID::TransportJetDone>();
            // With the constants as set, Escape begins about 5 s after Active (4 s of flight, 1 s
            // of delay) and the jet is destroyed about 4 s later.
            jet->Invoke("Escape", kEscapeDelaySeconds, [jet] { jet->Escape(); });
        });
}

void TransportJet::Escape() {
    engine::Ref<TransportJet> self(this);
    // The climb is relative to where the jet is now: x is kept, and from y = 2 it rises to y = 7.
    const engine::Vec2 at = transform().Position();
    engine::Engine::Current()
        .Tweens()
        .Move(transform(), {at.x, at.y + kEscapeClimb}, kFlightSeconds)
        ->SetTarget(*this)
        .OnComplete([self] {
            TransportJet* jet = self.Get();
            if (!jet) return;
            jet->EnableAudioMove(false);
            jet->scene().Destroy(jet->gameObject());
        });
}

void TransportJet::EnableAudioMove(bool isEnable) {
    engine::AudioSource* source = audioMove.Get();
    if (!source) return;
    if (!isEnable) {
        source->Stop();
        return;
    }
    // A source that already has a clip keeps it and its own loop setting.
    if (!source->Clip()) {
        source->SetClip(soundMove);
        source->SetLoop(true);
    }
    source->Play();
}

void RegisterTransportJetTemplate(engine::TemplateRegistry& templates) {
    templates.Register(TransportJet::kTemplatePath, [](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        auto& body = scene.CreateObject("Body", &root.transform());
        auto& art = body.AddComponent<engine::SpriteRenderer>();
        art.SetAnimatedSprite("Art/Campaign/transport_jet");
        art.SetSortingLayer("Foreground");
        auto& stand = scene.CreateObject("Player Stand Point", &root.transform());
        stand.transform().SetLocalPosition(engine::Vec2{-0.4f, -0.55f});
        root.AddComponent<engine::AudioSource>();
        auto& jet = root.AddComponent<TransportJet>();
        jet.playerStandPoint = engine::Ref<engine::GameObject>(stand);
    });
}
