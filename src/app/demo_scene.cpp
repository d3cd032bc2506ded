/*
 * Builds a self-running scene that exercises sprites, particles, lines, texts and sound.
 * BuildDemoScene creates the objects once and hands those that move to a DemoDirector, whose
 * Update then drives them each frame from the clock and a few countdown timers. The director tests
 * each reference before using it, so a piece that was never set or no longer exists is skipped.
 * Periodic explosions go through Boom, which restarts the flash and the damage number that Update
 * then fades.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_presets.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cover.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/time/time.h"
#include "engine/util/random.h"

namespace app {

using namespace engine;

namespace {

constexpr float kFloor = -2.72f;  // top of the grass

// Position, layer and order are set here; the caller adjusts scale or colour on the returned
// renderer. With no art library the renderer is still created, with null art, so the references
// given to the director stay valid.
SpriteRenderer& AddSprite(Scene& scene, const char* name, const char* art, Vec2 at,
                          const char* layer, int order) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>(ArtLibrary::Find() ? ArtLibrary::Find()->Load(art)
                                                                 : nullptr);
    r.SetSortingLayer(layer);
    r.sortingOrder = order;
    return r;
}

// The space decides what `at` and `size` mean: world units for the title and damage number, screen
// pixels for the hint and frame rate.
TextRenderer& AddText(Scene& scene, const char* name, std::string text, Vec2 at, float size,
                      RenderSpace space) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    auto& t = go.AddComponent<TextRenderer>(std::move(text), space);
    t.fontSize = size;
    t.SetSortingLayer("Text");
    return t;
}

// Moves the pieces of the showcase over time.
class DemoDirector : public Component {
  public:
    // Filled in by BuildDemoScene after the component is added. The sound fields stay empty when
    // there is no audio module.
    Ref<SpriteRenderer> mountains, hills, ground, coin, soldier;
    Ref<LineRenderer> beam, bolt;
    Ref<ParticleSystem> explosion, impact;
    Ref<ScreenCover> flash;
    Ref<TextRenderer> damage, fps;
    Ref<AudioSource> sfx;
    AudioClipPtr boom;

    void Update() override {
        const float t = Time::time(), dt = Time::deltaTime();
        // Parallax: far layers scroll slower than near ones.
        Scroll(mountains, 0.004f * dt);
        Scroll(hills, 0.012f * dt);
        Scroll(ground, 0.05f * dt);
        // The cosine takes the width from 1 through 0 to -1 and back, which looks like a coin
        // spinning, one turn in about 2.1 seconds.
        if (coin) coin->transform().SetLocalScale({std::cos(t * 3), 1});
        if (soldier) soldier->transform().SetPosition({-3.6f, kFloor + 0.03f * std::sin(t * 9)});
        if (beam) {
            // The width pulses between 0.04 and 0.10 units, and the far end keeps 60 percent of
            // it.
            const float w = 0.07f + 0.03f * std::sin(t * 20);
            beam->SetWidth(w, w * 0.6f);
        }
        // A new shape every sixth frame makes the bolt flicker; one each frame would blur into
        // noise. The end points stay fixed.
        if (bolt && Time::frameCount() % 6 == 0) Zigzag(*bolt, {-1.2f, 2.6f}, {1.6f, 1.2f});
        if (flash) flash->SetAlpha(flash->Alpha() - dt * 3);
        if (damage) {
            // The number rises 0.6 units and loses 0.7 alpha a second, so it is gone after about
            // 1.4 seconds, well before the next explosion at 2.5. The clamp holds it at 0 until
            // Boom shows it again.
            damage->transform().Translate({0, dt * 0.6f});
            damage->style.color.a = std::max(0.0f, damage->style.color.a - dt * 0.7f);
        }
        // The subtraction stands before the && so that the timer runs down even when there is no
        // impact effect to play.
        if ((hitTimer_ -= dt) <= 0 && impact) {
            hitTimer_ = 0.35f;
            impact->Play();
        }
        // Comes after the fades above, so the flash and number that Boom sets keep their full
        // strength for this frame and begin to fade in the next.
        if ((boomTimer_ -= dt) <= 0) Boom();
        // The comma operators add the frame to the sums and then test for half a second. Unscaled
        // time keeps the figure right when game time is slowed: 30 frames in 0.5 seconds read as
        // 60 fps.
        if (fps && (fpsTimer_ += Time::unscaledDeltaTime(), ++fpsFrames_, fpsTimer_ >= 0.5f)) {
            fps->text =
                std::to_string(static_cast<int>(std::lround(fpsFrames_ / fpsTimer_))) + " fps";
            fpsTimer_ = 0, fpsFrames_ = 0;
        }
    }

  private:
    static void Scroll(const Ref<SpriteRenderer>& r, float by) {
        // Wrapping keeps the offset small, so float precision does not wear away over a long run:
        // 0.99 plus 0.02 becomes 0.01, the same picture on a repeating texture.
        if (r) r->uvOffset.x = std::fmod(r->uvOffset.x + by, 1.0f);
    }

    // Makes nine points: both ends and seven between them at equal steps, each pushed sideways by
    // up to 0.18 units.
    static void Zigzag(LineRenderer& line, Vec2 from, Vec2 to) {
        std::vector<Vec2> pts{from};
        // n is the direction turned by 90 degrees and cut to length one, so the random push is in
        // world units whatever the line's length. For the bolt, d is (2.8, -1.4) and the middle
        // point lies near (0.2, 1.9) before its push.
        const Vec2 d = to - from, n = Vec2{-d.y, d.x}.Normalized();
        for (int i = 1; i < 8; ++i)
            pts.push_back(from + d * (i / 8.0f) + n * Random::Range(-0.18f, 0.18f));
        pts.push_back(to);
        line.SetPositions(std::move(pts));
    }

    void Boom() {
        // Sets the next countdown first; without it Update would call this again every frame.
        boomTimer_ = 2.5f;
        if (explosion) explosion->Play();
        if (flash) flash->SetAlpha(0.35f);
        if (damage) {
            // The same place where BuildDemoScene puts the text; it must be reset because Update
            // has moved the number upwards since the last explosion.
            damage->transform().SetPosition({4.6f, -0.9f});
            damage->style.color.a = 1;
            damage->text = std::to_string(100 + static_cast<int>(Random::Range(0, 80)));
        }
        if (sfx && boom) sfx->PlayOneShot(boom);
    }

    // The starting values stagger the effects: the first impact comes after 0.2 seconds and the
    // first explosion after 0.6, then every 0.35 and 2.5 seconds.
    float hitTimer_ = 0.2f, boomTimer_ = 0.6f, fpsTimer_ = 0;
    int fpsFrames_ = 0;
};

}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    // Half the visible height, so the view spans y from -4 to 4 and the grass at -2.72 lies near
    // the bottom.
    cam.orthographicSize = 4;
    cam.backgroundColor = Color::FromRgba8(58, 106, 165);

    GameObject& directorObj = scene.CreateObject("Demo");
    auto& d = directorObj.AddComponent<DemoDirector>();

    // The order numbers rise from sky to hills, which puts nearer scenery over farther scenery
    // within the one layer.
    AddSprite(scene, "Sky", "Art/Demo/sky", {0, 0}, "Background", 0);
    d.mountains = AddSprite(scene, "Mountains", "Art/Demo/mountains", {0, -2.75f}, "Background", 1);
    d.hills = AddSprite(scene, "Hills", "Art/Demo/hills", {0, -2.85f}, "Background", 2);
    d.ground = AddSprite(scene, "Ground", "Art/Demo/ground", {0, -3.25f}, "Default", 0);
    d.soldier = AddSprite(scene, "Soldier", "Art/Demo/soldier", {-3.6f, kFloor}, "Default", 10);
    AddSprite(scene, "Crate", "Art/Demo/crate", {-0.4f, kFloor}, "Default", 5);
    AddSprite(scene, "Crate Top", "Art/Demo/crate", {-0.4f, kFloor + 1}, "Default", 5)
        .transform()
        .SetLocalScale({0.7f, 0.7f});
    SpriteRenderer& mirrored =
        AddSprite(scene, "Crate Mirrored", "Art/Demo/crate", {0.75f, kFloor}, "Default", 4);
    // A negative x scale mirrors the sprite; the tint makes the mirrored crate easy to tell from
    // the others.
    mirrored.transform().SetLocalScale({-1, 1});
    mirrored.color = Color::FromRgba8(200, 220, 255);
    d.coin = AddSprite(scene, "Coin", "Art/Demo/coin", {2.1f, kFloor + 1.3f}, "Default", 6);

    CreateParticleEffect(scene, ParticlePreset::CoinGlint, {2.1f, kFloor + 1.3f});
    CreateParticleEffect(scene, ParticlePreset::Smoke, {-0.4f, kFloor + 1.6f});
    d.explosion =
        CreateParticleEffect(scene, ParticlePreset::ExplosionMedium, {4.6f, kFloor + 0.3f})
            .GetComponent<ParticleSystem>();
    // The same point as the beam's far end below, so the sparks appear where the beam hits. Move
    // both together.
    d.impact = CreateParticleEffect(scene, ParticlePreset::Impact, {1.9f, kFloor + 1.02f})
                   .GetComponent<ParticleSystem>();

    GameObject& beamObj = scene.CreateObject("Beam");
    auto& beam = beamObj.AddComponent<LineRenderer>();
    beam.SetPositions({{-2.62f, kFloor + 1.06f}, {1.9f, kFloor + 1.02f}});
    beam.SetColors(Color::FromRgba8(255, 90, 60), Color::FromRgba8(255, 220, 120, 200));
    beam.blend = BlendMode::Additive;
    beam.SetSortingLayer("Effect");
    d.beam = beam;
    // Gets no points here: the director's first Zigzag supplies them.
    GameObject& boltObj = scene.CreateObject("Bolt");
    auto& bolt = boltObj.AddComponent<LineRenderer>();
    bolt.SetWidth(0.06f, 0.03f);
    bolt.SetColors(Color::FromRgba8(170, 220, 255), Color::FromRgba8(240, 250, 255));
    bolt.blend = BlendMode::Additive;
    bolt.SetSortingLayer("Effect");
    d.bolt = bolt;

    TextRenderer& title =
        AddText(scene, "Title", "BRINDLE RUN & GUN", {0, 2.9f}, 7, RenderSpace::World);
    title.style.color = Color::FromRgba8(255, 214, 80);
    title.style.outlineWidth = 0.12f;
    TextRenderer& sub =
        AddText(scene, "Subtitle", "engine showcase", {0, 2.25f}, 3.2f, RenderSpace::World);
    sub.style.face = FontFace::Regular;
    sub.style.outlineWidth = 0.08f;
    TextRenderer& dmg = AddText(scene, "Damage", "", {4.6f, -0.9f}, 4.5f, RenderSpace::World);
    // Alpha 0 hides the number until the first explosion sets its text and makes it opaque.
    dmg.style.color = Color::FromRgba8(255, 70, 50, 0);
    dmg.style.outlineWidth = 0.1f;
    d.damage = dmg;
    TextRenderer& hint =
        AddText(scene, "Hint", "F11: full screen", {16, 16}, 20, RenderSpace::Screen);
    hint.style.align = TextAlign::Left;
    hint.style.verticalAlign = TextVerticalAlign::Top;
    hint.style.outlineWidth = 0.1f;
    TextRenderer& fps =
        AddText(scene, "Fps", "", {Screen::Width() - 16.0f, 16}, 20, RenderSpace::Screen);
    fps.style.align = TextAlign::Right;
    fps.style.verticalAlign = TextVerticalAlign::Top;
    fps.style.outlineWidth = 0.1f;
    d.fps = fps;

    // Starts fully transparent; Boom raises it to 0.35 and Update fades it out in about 0.12
    // seconds.
    d.flash = scene.CreateObject("Flash").AddComponent<ScreenCover>(Color{1, 1, 0.9f, 0});

    // Without an audio module no sound object is made, and Boom skips its sound because both of
    // its sound fields are empty.
    if (AudioModule* audio = AudioModule::Find()) {
        GameObject& soundObj = scene.CreateObject("Sound");
        auto& music = soundObj.AddComponent<AudioSource>(AudioGroup::Music);
        music.SetLoop(true);
        music.SetClip(audio->LoadClip("Sound/music_menu"));
        music.Play();
        d.sfx = soundObj.AddComponent<AudioSource>(AudioGroup::Sfx);
        d.boom = audio->LoadClip("Sound/sfx_explosive");
    }
}

}  // namespace app
