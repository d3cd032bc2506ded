/*
 * Builds ready-made particle effects from code. Helper functions fill in the settings of one look
 * each, most of them sized by a scale factor; the presets combine or adjust these into layers, and
 * CreateParticleEffect gives each layer its own object and particle system. Since presets share
 * the helpers, a change to one of them alters every effect built on it.
 */
#include "engine/render/particle_presets.h"

#include "engine/core/scene.h"

namespace engine {

namespace {

// Alpha is a fraction while the colours are bytes: 0.6 becomes 153. Colour values must lie in 0 to
// 255, because the cast wraps larger ones.
Color Rgb(int r, int g, int b, float a = 1) {
    return Color::FromRgba8(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a * 255));
}

// A colour that starts at full strength and fades out over the particle's life.
Gradient FadeOut(float holdUntil = 0.3f) {
    // This gradient is multiplied with the particle's start colour, so white keeps the hue and
    // only alpha falls. A holdUntil of 0 starts the fade at birth.
    return {{{0, Color::White()}, {holdUntil, Color::White()}, {1, {1, 1, 1, 0}}}};
}

ParticleSettings Burst(int count, float duration = 1) {
    ParticleSettings s;
    s.duration = duration;
    s.bursts = {{0, count}};
    // Emission stops at maxParticles, so the limit leaves room for a second Play while the first
    // burst is still alive: 7 particles give a limit of 22.
    s.maxParticles = count * 2 + 8;
    return s;
}

ParticleSettings Flash(float scale, Color color) {
    ParticleSettings s = Burst(1, 0.2f);
    s.startLifetime = 0.16f;
    s.startSpeed = 0;
    s.startSize = 1.5f * scale;
    // Both colours are set because a particle takes a random blend of the two; a differing second
    // colour would tint the flash.
    s.startColor = s.startColorAlt = color;
    s.sizeOverLifetime = {{{0, 0.6f}, {1, 1.3f}}};
    s.colorOverLifetime = FadeOut(0.1f);
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings Fire(float scale) {
    // The count is truncated: scale 0.6 gives 14 particles, 1 gives 18 and 1.7 gives 23.
    ParticleSettings s = Burst(static_cast<int>(10 + 8 * scale));
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {0.6f * scale, 2.4f * scale};
    s.startSize = {0.45f * scale, 0.85f * scale};
    s.shape = ParticleShape::Circle;
    s.shapeRadius = 0.15f * scale;
    s.drag = 3;
    s.startColor = Rgb(255, 214, 96);
    s.startColorAlt = Rgb(255, 128, 32);
    s.sizeOverLifetime = {{{0, 0.7f}, {0.3f, 1.1f}, {1, 0.4f}}};
    s.colorOverLifetime = {
        {{0, Color::White()}, {0.5f, Rgb(255, 110, 40)}, {1, Rgb(120, 20, 0, 0)}}};
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings SmokePuff(float scale) {
    ParticleSettings s = Burst(static_cast<int>(6 + 5 * scale), 1.5f);
    // Keeps the count chosen above but delays the burst by 0.05 seconds, so the smoke appears just
    // after the layers that burst at time 0.
    s.bursts = {{0.05f, s.bursts.front().count}};
    s.startLifetime = {0.9f, 1.6f};
    s.startSpeed = {0.3f * scale, 1.1f * scale};
    s.startSize = {0.6f * scale, 1.1f * scale};
    s.shape = ParticleShape::Circle;
    s.shapeRadius = 0.25f * scale;
    s.gravity = {0, 0.8f};
    s.drag = 1.5f;
    s.startRotation = {0, 360};
    s.angularVelocity = {-40, 40};
    s.startColor = Rgb(70, 66, 62);
    s.startColorAlt = Rgb(120, 114, 106);
    s.sizeOverLifetime = {{{0, 0.6f}, {1, 1.8f}}};
    // Alpha climbs from 0 to 0.6 over the first 15% of life, so puffs swell into view instead of
    // popping up.
    s.colorOverLifetime = {{{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}}};
    return s;
}

ParticleSettings SparkBurst(int count, float speed, float scale) {
    ParticleSettings s = Burst(count);
    s.startLifetime = {0.25f, 0.6f};
    // Scale affects speed but not spark size. Speed 7 at scale 0.6 gives 1.68 to 4.2 units per
    // second.
    s.startSpeed = {speed * 0.4f * scale, speed * scale};
    s.startSize = {0.05f, 0.09f};
    s.gravity = {0, -7};
    s.drag = 0.5f;
    s.startColor = Rgb(255, 240, 170);
    s.startColorAlt = Rgb(255, 170, 60);
    s.colorOverLifetime = FadeOut(0.4f);
    s.texture = BuiltinTexture::Spark;
    s.renderMode = ParticleRenderMode::Stretched;
    // The streak grows by speed times this value: a spark moving at 7 units per second is drawn
    // 0.28 units longer than its size.
    s.stretchSeconds = 0.04f;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ShockRing(float scale) {
    ParticleSettings s = Burst(1, 0.4f);
    s.startLifetime = 0.3f;
    s.startSpeed = 0;
    s.startSize = 2.8f * scale;
    s.texture = BuiltinTexture::Ring;
    // startSize is the final diameter, and the ring opens from 15% of it: at scale 1.7, from about
    // 0.71 to 4.76 units.
    s.sizeOverLifetime = {{{0, 0.15f}, {1, 1}}};
    s.startColor = s.startColorAlt = Rgb(255, 230, 190, 0.6f);
    s.colorOverLifetime = FadeOut(0);
    s.blend = BlendMode::Additive;
    return s;
}

std::vector<ParticleLayer> Explosion(float scale) {
    // The position in this list decides which layer lands on the root object, while the last
    // number decides the drawing order. Smoke comes first on both counts.
    std::vector<ParticleLayer> layers{
        {"Smoke", SmokePuff(scale), -1},
        {"Fire", Fire(scale), 0},
        {"Flash", Flash(scale, Rgb(255, 246, 220)), 1},
        {"Sparks", SparkBurst(static_cast<int>(8 + 8 * scale), 7, scale), 2},
    };
    // Of the explosion presets only the large one, at 1.7, passes this threshold.
    if (scale > 1.2f) layers.push_back({"Ring", ShockRing(scale), 1});
    return layers;
}

}  // namespace

std::string_view ParticlePresetName(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::Impact:
            return "Impact";
        case ParticlePreset::ExplosionSmall:
            return "ExplosionSmall";
        case ParticlePreset::ExplosionMedium:
            return "ExplosionMedium";
        case ParticlePreset::ExplosionLarge:
            return "ExplosionLarge";
        case ParticlePreset::Smoke:
            return "Smoke";
        case ParticlePreset::Sparks:
            return "Sparks";
        case ParticlePreset::CoinGlint:
            return "CoinGlint";
    }
    // Reached only by a value outside the enumerators; the text still serves as an object name.
    return "Effect";
}

std::vector<ParticleLayer> ParticlePresetLayers(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::Impact: {
            ParticleSettings sparks = SparkBurst(7, 5, 1);
            sparks.startLifetime = {0.12f, 0.3f};
            sparks.gravity = {0, -3};
            ParticleSettings flash = Flash(0.25f, Rgb(255, 236, 160));
            flash.startLifetime = 0.08f;
            return {{"Flash", flash, 0}, {"Sparks", sparks, 1}};
        }
        case ParticlePreset::ExplosionSmall:
            return Explosion(0.6f);
        case ParticlePreset::ExplosionMedium:
            return Explosion(1.0f);
        case ParticlePreset::ExplosionLarge:
            return Explosion(1.7f);
        case ParticlePreset::Smoke: {
            ParticleSettings s = SmokePuff(0.6f);
            // The puff's burst has to go, or the looping system would repeat it every 2 seconds on
            // top of the steady stream.
            s.bursts.clear();
            s.looping = true;
            s.playOnAwake = true;
            s.duration = 2;
            // With lifetimes of at most 3 seconds, 6 particles per second keep about 18 alive,
            // well under the limit of 40.
            s.rateOverTime = 6;
            s.direction = 90;
            // The spread is centred on the direction, so angles run from 72.5 to 107.5.
            s.spread = 35;
            s.startSpeed = {0.25f, 0.6f};
            s.startLifetime = {2, 3};
            s.gravity = {0.1f, 0.15f};
            s.maxParticles = 40;
            s.sizeOverLifetime = {{{0, 0.5f}, {1, 2.4f}}};
            s.colorOverLifetime = {
                {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 0.45f}}, {1, {1, 1, 1, 0}}}};
            return {{"Smoke", s, 0}};
        }
        case ParticlePreset::Sparks:
            return {{"Sparks", SparkBurst(24, 6, 1), 0}};
        case ParticlePreset::CoinGlint: {
            ParticleSettings s;
            s.looping = true;
            s.playOnAwake = true;
            s.duration = 1;
            // With lifetimes of 0.45 to 0.7 seconds this averages between one and two glints at a
            // time.
            s.rateOverTime = 2.5f;
            s.maxParticles = 6;
            s.shape = ParticleShape::Circle;
            s.shapeRadius = 0.28f;
            s.startSpeed = 0;
            s.startLifetime = {0.45f, 0.7f};
            s.startSize = {0.22f, 0.36f};
            s.startRotation = {0, 90};
            s.angularVelocity = {60, 120};
            s.startColor = Rgb(255, 255, 230);
            s.startColorAlt = Rgb(255, 232, 140);
            // Size starts and ends at 0, so the stars appear and vanish smoothly without an alpha
            // fade.
            s.sizeOverLifetime = {{{0, 0}, {0.4f, 1}, {1, 0}}};
            s.texture = BuiltinTexture::Star;
            s.blend = BlendMode::Additive;
            return {{"Glint", s, 0}};
        }
    }
    // An unknown preset has no layers, and CreateParticleEffect then returns a bare root without a
    // particle system.
    return {};
}

GameObject& CreateParticleEffect(Scene& scene, ParticlePreset preset, Vec2 position,
                                 Transform* parent) {
    const std::vector<ParticleLayer> layers = ParticlePresetLayers(preset);
    GameObject& root = scene.CreateObject(std::string(ParticlePresetName(preset)), parent);
    // The root is placed before its system is added, so whatever the system emits starts from the
    // right spot.
    root.transform().SetPosition(position);
    for (size_t i = 0; i < layers.size(); ++i) {
        GameObject& host =
            i == 0 ? root : scene.CreateObject(std::string(layers[i].name), &root.transform());
        if (i > 0) host.transform().SetLocalPosition(Vec2{});
        auto& ps = host.AddComponent<ParticleSystem>(layers[i].settings);
        ps.SetSortingLayer("Effect");
        ps.sortingOrder = layers[i].sortingOrder;
    }
    return root;
}

}  // namespace engine
