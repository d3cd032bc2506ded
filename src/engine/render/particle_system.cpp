/*
 * Runs and draws a particle effect on the CPU. Play resets the clock and fires the opening bursts;
 * Update then calls Simulate, which emits what is due, moves and ages the particles, removes the
 * dead and stores the bounds that WorldBounds reports. Draw only reads that state and submits one
 * quad per visible particle. emitting_ covers the spawning phase, while playing_ lasts until the
 * final particle is gone, unless Stop ends both.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Keys must be sorted by time. Before the first and after the last key the end values hold;
// between two keys the value is linear, so keys (0, 0.6) and (1, 1.3) give 0.95 at t = 0.5.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    return get(keys.back());
}

// Colour arithmetic for the shared key interpolation.
struct Rgba {
    float r, g, b, a;
    Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

}  // namespace

// A curve without keys yields 1, which leaves the size it multiplies unchanged.
float Curve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](const Key& k) { return k.value; });
}

Color Gradient::Evaluate(float t) const {
    const Rgba c = EvaluateKeys(keys, t, Rgba{1, 1, 1, 1}, [](const Key& k) {
        return Rgba{k.color.r, k.color.g, k.color.b, k.color.a};
    });
    return {c.r, c.g, c.b, c.a};
}

template <class Fn>
void ParticleSystem::ForTree(Fn fn) {
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

float ParticleSystem::Random01() {
    // Seeding waits for the first use. The final | 1 matters because a xorshift state of 0 would
    // stay 0 forever. Play does not reseed, so a replay continues the sequence.
    if (rng_ == 0)
        rng_ = (settings.seed ? settings.seed : InstanceId()) * 0x9E3779B97F4A7C15ULL | 1;
    rng_ ^= rng_ >> 12, rng_ ^= rng_ << 25, rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits and divides by 2^24. A float holds these values exactly, so the result
    // is at least 0 and always below 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1DULL) >> 40) / 16777216.0f;
}

void ParticleSystem::Play(bool withChildren) {
    const auto start = [](ParticleSystem& ps) {
        // Living particles are kept, so playing again lays a new burst over the old one.
        ps.playing_ = ps.emitting_ = true;
        ps.time_ = ps.rateCarry_ = 0;
        ps.nextBurst_ = 0;
        // nextBurst_ only moves forward and halts at the first burst not yet due, so an unsorted
        // list would hold back earlier bursts behind a later one.
        std::stable_sort(
            ps.settings.bursts.begin(), ps.settings.bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
        // Bursts at the very start appear at once, not a frame later.
        while (ps.nextBurst_ < ps.settings.bursts.size() &&
               ps.settings.bursts[ps.nextBurst_].time <= 0)
            ps.Emit(ps.settings.bursts[ps.nextBurst_++].count);
    };
    if (withChildren)
        ForTree(start);
    else
        start(*this);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    const auto stop = [clear](ParticleSystem& ps) {
        // Without clear, particles already in flight keep moving and fading, because Update runs
        // as long as any are left.
        ps.playing_ = ps.emitting_ = false;
        if (clear) ps.particles_.clear();
    };
    if (withChildren)
        ForTree(stop);
    else
        stop(*this);
}

void ParticleSystem::Clear(bool withChildren) {
    // The play state is untouched, so a playing system goes on emitting afterwards.
    if (withChildren)
        ForTree([](ParticleSystem& ps) { ps.particles_.clear(); });
    else
        particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A playing system counts as alive even with no particles, for example while it waits for a
    // delayed burst.
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps->playing_ || !ps->particles_.empty()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not queued: with 20 alive and a limit of 22, a request
    // for 7 adds 2.
    for (int i = 0; i < count && ParticleCount() < settings.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const ParticleSettings& s = settings;
    const auto pick = [this](const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); };
    Vec2 local;
    if (s.shape == ParticleShape::Circle) {
        // The square root spreads particles evenly over the disc's area; without it they would
        // crowd the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the
        // area.
        const float a = Random01() * 2 * kPi, r = s.shapeRadius * std::sqrt(Random01());
        local = {r * std::cos(a), r * std::sin(a)};
    } else if (s.shape == ParticleShape::Box) {
        local = {(Random01() - 0.5f) * s.boxSize.x, (Random01() - 0.5f) * s.boxSize.y};
    }
    const float angle = s.direction + (Random01() - 0.5f) * s.spread;
    Vec2 dir = Vec2::FromAngle(angle);
    Particle p{};
    // World-space particles take the emitter's transform once, at birth, so they stay behind when
    // it moves. Normalizing the direction keeps the object's scale out of their speed. Local ones
    // are transformed at each draw and move with the object.
    if (s.worldSpace) {
        const Affine2& m = transform().LocalToWorld();
        p.position = m.Apply(local);
        dir = m.ApplyVector(dir).Normalized();
    } else {
        p.position = local;
    }
    p.velocity = dir * pick(s.startSpeed);
    // Draw divides age by lifetime, so a lifetime must never be 0.
    p.lifetime = std::max(1e-3f, pick(s.startLifetime));
    p.size = pick(s.startSize);
    p.rotation = pick(s.startRotation);
    p.angularVelocity = pick(s.angularVelocity);
    p.color = Color::Lerp(s.startColor, s.startColorAlt, Random01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (playing_ && emitting_) {
        time_ += dt;
        const auto& bursts = settings.bursts;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
            Emit(bursts[nextBurst_++].count);
        // The fraction carries over between steps. At 2.5 particles per second and steps of 0.1
        // seconds, 0.25 is added each time, so about every fourth step emits one.
        rateCarry_ += settings.rateOverTime * dt;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= n;
        Emit(n);
        if (time_ >= settings.duration) {
            if (settings.looping && settings.duration > 0) {
                // Keeps the overshoot so the loop holds its rhythm: with a duration of 2, a time
                // of 2.1 becomes 0.1, and bursts due by then fire in this same step. The duration
                // check above keeps fmod from dividing by 0.
                time_ = std::fmod(time_, settings.duration);
                nextBurst_ = 0;
                while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
                    Emit(bursts[nextBurst_++].count);
            } else {
                emitting_ = false;
            }
        }
    }

    // Without the floor, strong drag in a long step would reverse the motion: drag 3 over 0.5
    // seconds gives -0.5.
    const float damping = std::max(0.0f, 1 - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity and drag already act on this step's
        // movement.
        p.velocity = (p.velocity + settings.gravity * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Comes after the removal, so a one-shot effect ends in the very step its last particle dies.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // bounds_ keeps its old value here, which is why WorldBounds checks for particles before using
    // it.
    if (particles_.empty()) return;
    const Affine2 m = settings.worldSpace ? Affine2{} : transform().LocalToWorld();
    float reach = 0;
    Vec2 lo = m.Apply(particles_.front().position), hi = lo;
    for (const Particle& p : particles_) {
        const Vec2 w = m.Apply(p.position);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        reach = std::max(reach, p.size + p.velocity.Length() * settings.stretchSeconds);
    }
    // Size curves may grow a particle: leave room for twice its start size.
    reach *= 2;
    bounds_ = {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}

void ParticleSystem::OnEnable() {
    // Starts this system alone; children have their own playOnAwake setting.
    if (settings.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    // Effect pools keep their systems live and idle between bursts.
    if (!playing_ && particles_.empty()) return;
    Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool ParticleSystem::WorldBounds(RectF& bounds) const {
    if (particles_.empty()) return false;
    bounds = bounds_;
    return true;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const Texture* tex = GetBuiltinTexture(settings.texture).get();
    const Affine2 m = settings.worldSpace ? Affine2{} : transform().LocalToWorld();
    // The first two corners are the low-y side of the quad and take v = 1, the bottom row of a
    // texture stored from the top.
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float size = p.size * settings.sizeOverLifetime.Evaluate(t);
        const Color c = Multiply(p.color, settings.colorOverLifetime.Evaluate(t));
        if (size <= 0 || c.a <= 0) continue;
        const Vec2 at = m.Apply(p.position);
        Vec2 axisX, axisY;
        // A particle almost at rest has no usable direction to stretch along, so it falls through
        // to its rotation.
        if (settings.renderMode == ParticleRenderMode::Stretched &&
            p.velocity.SqrLength() > 1e-8f) {
            const Vec2 v = m.ApplyVector(p.velocity);
            // A spark of size 0.08 at speed 7 with 0.04 stretch seconds is 0.36 long, and its
            // width stays 0.08.
            const float len = size + v.Length() * settings.stretchSeconds;
            axisX = v.Normalized() * (len / 2);
            axisY = Vec2{-axisX.y, axisX.x}.Normalized() * (size / 2);
        } else {
            const Vec2 r = Vec2::FromAngle(p.rotation);
            axisX = r * (size / 2);
            axisY = Vec2{-r.y, r.x} * (size / 2);
        }
        const Vec2 corners[4] = {at - axisX - axisY, at + axisX - axisY, at + axisX + axisY,
                                 at - axisX + axisY};
        context.Quad(tex, corners, kUv, c, settings.blend);
    }
}

}  // namespace engine
