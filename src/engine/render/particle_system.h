#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/builtin_textures.h"
#include "engine/render/renderer.h"

namespace engine {

// A value picked uniformly between min and max for each particle.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A piecewise linear function of normalised age 0…1; no keys means 1 everywhere.
struct Curve {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

// A piecewise linear colour over normalised age; no keys means white.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

enum class ParticleShape { Point, Circle, Box };
enum class ParticleRenderMode { Billboard, Stretched };

// Everything that decides how a system emits, moves and looks. Units are world units and
// seconds; angles are degrees in the object's frame (90 = its up axis).
struct ParticleSettings {
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    bool worldSpace = true;  // false: particles move with the object
    int maxParticles = 100;

    FloatRange startLifetime{1};
    FloatRange startSpeed{1};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0};
    FloatRange angularVelocity{0};
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle starts between the two colours
    Vec2 gravity;                          // acceleration, units/s²
    float drag = 0;                        // share of speed lost per second

    float rateOverTime = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Point;
    float shapeRadius = 0;  // Circle
    Vec2 boxSize;           // Box
    float direction = 90;   // centre of the emission cone
    float spread = 360;     // full angle of the cone

    Curve sizeOverLifetime;
    Gradient colorOverLifetime;

    BuiltinTexture texture = BuiltinTexture::SoftDot;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float stretchSeconds = 0.03f;  // Stretched: length adds speed × this
    BlendMode blend = BlendMode::Alpha;
    uint32_t seed = 0;  // 0: derived from the system's creation order
};

// Emits, moves and draws simple particles: bursts and continuous emission, lifetime, speed,
// gravity, drag, size and colour over life. Simulated in Update with the game clock (or the
// unscaled one), identically whether or not anything is drawn. Each system draws its own random
// numbers, so effects never shift the game's random sequence.
class ParticleSystem : public Renderer {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

    ParticleSettings settings;

    // Starts (or restarts) the emission cycle; live particles stay where they are, so one system
    // can serve many impacts.
    void Play(bool withChildren = true);
    // Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Emitting: from Play until Stop, or until a non-looping cycle ends and its last particle dies.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }

    // Advances the simulation; Update calls it with the frame time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void Draw(DrawContext& context) override;
    bool WorldBounds(RectF& bounds) const override;

    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, angularVelocity;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

  private:
    template <class Fn>
    void ForTree(Fn fn);
    float Random01();
    void EmitOne();

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, rateCarry_ = 0;
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
    RectF bounds_;
};

}  // namespace engine
