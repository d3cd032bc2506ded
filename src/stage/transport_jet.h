#pragma once

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template_registry.h"

// The plane that flies the hero into a stage: it crosses to the drop point, posts
// TransportJetDone (the campaign mode drops the hero by parachute), then climbs away and is
// destroyed.
class TransportJet : public engine::Component {
  public:
    static constexpr const char* kTemplatePath = "Objects/transport_jet";
    static constexpr float kFlightSeconds = 4;
    static constexpr float kEscapeDelaySeconds = 1;
    static constexpr float kEscapeClimb = 5;

    engine::Ref<engine::GameObject> playerStandPoint;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // optional
    std::string move = "move";
    std::string boneStand = "stand";
    engine::Ref<engine::AudioSource> audioMove;
    engine::AudioClipPtr soundMove;

    void Awake() override;
    // Flies to `destination` over 4 s, then posts TransportJetDone and leaves a second later.
    void Active(engine::Vec2 destination);
    void Escape();
    void EnableAudioMove(bool isEnable);
};

// Registers "Objects/transport_jet": the plane's art, its engine sound and the point the hero
// stands on.
void RegisterTransportJetTemplate(engine::TemplateRegistry& templates);
