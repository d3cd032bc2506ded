/*
 * Plays particle systems in a headless engine and checks how many particles live, where they go
 * and when a system stops. Frames steps the simulation by sixtieths of a second, so frame counts
 * translate directly into ages: 30 frames are half a second. Most tests build their settings from
 * Burst, create a stopped system with Make, call Play and then step. The last two tests cover the
 * curves and gradients evaluated over time and the ready-made presets.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_presets.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "support/headless_engine.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::HeadlessEngineTest {
  protected:
    // The settings come by value, so a test can go on changing its own copy and make another
    // system from it. The system does not start until Play is called.
    ParticleSystem& Make(ParticleSettings s, Vec2 at = {}) {
        GameObject& go = scene().CreateObject("fx");
        go.transform().SetPosition(at);
        return go.AddComponent<ParticleSystem>(std::move(s));
    }
};

// A single burst at time 0; all other settings keep their defaults, including the one-second
// cycle.
ParticleSettings Burst(int count, float lifetime) {
    ParticleSettings s;
    s.bursts = {{0, count}};
    s.startLifetime = lifetime;
    return s;
}

TEST_F(ParticleSystemTest, BurstAppearsAtPlayAndDiesWithItsLifetime) {
    ParticleSystem& ps = Make(Burst(12, 0.5f));
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 12) << "a burst at time 0 is there at once";
    EXPECT_TRUE(ps.IsPlaying());
    Frames(29);  // 0.483 s
    EXPECT_EQ(ps.ParticleCount(), 12);
    // The 30th frame brings the age to 0.5 s: a particle dies when it reaches its lifetime, not
    // one frame later.
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying()) << "the one-second cycle is still running";
    // 61 frames in all, just past the end of the one-second cycle.
    Frames(31);
    EXPECT_FALSE(ps.IsPlaying()) << "a finished cycle with no particles left stops by itself";
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndLoopingRearmsBursts) {
    ParticleSettings s;
    s.rateOverTime = 10;
    // The long lifetime and the high cap keep particles from dying or being refused, so the count
    // equals the number emitted: ten from the rate and three from the burst in each cycle.
    s.startLifetime = 100;
    s.maxParticles = 1000;
    s.looping = true;
    s.duration = 1;
    s.bursts = {{0.5f, 3}};
    ParticleSystem& ps = Make(s);
    ps.Play();
    Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 10 + 3);
    Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 2 * (10 + 3));
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSettings s = Burst(50, 10);
    s.maxParticles = 20;
    ParticleSystem& ps = Make(s);
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 20);
    // The cap holds for particles asked for directly as well as for bursts; the surplus is
    // dropped.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedDirectionGravityAndDrag) {
    ParticleSettings s = Burst(1, 10);
    s.startSpeed = 2;
    s.direction = 0;  // along the object's right axis
    s.spread = 0;
    ParticleSystem& ps = Make(s, {1, 1});
    ps.Play();
    Frames(60);
    // Speed 2 for one second from x = 1.
    EXPECT_NEAR(ps.Particles()[0].position.x, 3, 1e-3f);
    EXPECT_NEAR(ps.Particles()[0].position.y, 1, 1e-4f);

    // Mirroring the object mirrors where its particles go.
    ps.Clear();
    ps.transform().SetLocalScale({-1, 1});
    // The first particle lives for 10 s and would still be at index 0 had it not been cleared
    // above, since Play keeps live particles.
    ps.Play();
    Frames(30);
    // Half a second at speed 2, now to the left: 1 - 1.
    EXPECT_NEAR(ps.Particles()[0].position.x, 0, 1e-3f);

    ParticleSettings g = Burst(1, 10);
    g.startSpeed = 0;
    g.gravity = {0, -10};
    ParticleSystem& falling = Make(g);
    falling.Play();
    Frames(30);
    const float y = falling.Particles()[0].position.y;
    // The exact value is -1.25; the tolerance leaves room for the error of moving in frame-sized
    // steps.
    EXPECT_NEAR(y, -0.5f * 10 * 0.25f, 0.1f) << "about ½·g·t² after half a second";
    EXPECT_NEAR(falling.Particles()[0].velocity.y, -5, 1e-3f);

    ParticleSettings d = Burst(1, 10);
    d.startSpeed = 4;
    d.direction = 90;
    d.spread = 0;
    d.drag = 1;
    ParticleSystem& slowed = Make(d);
    slowed.Play();
    Frames(60);
    // Exponential decay at rate 1 would leave about 0.37 of the speed after one second, just under
    // the 0.4 allowed here.
    EXPECT_LT(slowed.Particles()[0].velocity.Length(), 4 * 0.4f) << "drag takes speed away";
}

TEST_F(ParticleSystemTest, StopClearAndReplayWithChildren) {
    ParticleSystem& root = Make(Burst(4, 2));
    GameObject& child = scene().CreateObject("child", &root.transform());
    ParticleSystem& sub = child.AddComponent<ParticleSystem>(Burst(3, 0.25f));
    root.Play();
    EXPECT_EQ(sub.ParticleCount(), 3) << "Play reaches the children";
    // Half a second is twice the child's lifetime and a quarter of the root's, so only the root
    // still has particles when it is stopped.
    Frames(30);
    EXPECT_EQ(sub.ParticleCount(), 0);
    root.Stop();
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_EQ(root.ParticleCount(), 4) << "stopping lets live particles finish";
    EXPECT_TRUE(root.IsAlive());
    root.Play(false);
    EXPECT_EQ(root.ParticleCount(), 8) << "replaying keeps the live ones and bursts again";
    EXPECT_EQ(sub.ParticleCount(), 0) << "without children";
    // The first argument includes the children, the second removes live particles at once instead
    // of letting them finish.
    root.Stop(true, true);
    EXPECT_EQ(root.ParticleCount(), 0);
    EXPECT_FALSE(root.IsAlive(true));
}

TEST_F(ParticleSystemTest, PausedTimeFreezesUnlessUnscaled) {
    ParticleSystem& scaled = Make(Burst(1, 0.5f));
    ParticleSettings u = Burst(1, 0.5f);
    u.useUnscaledTime = true;
    ParticleSystem& unscaled = Make(u);
    scaled.Play();
    unscaled.Play();
    Time::SetTimeScale(0);
    // Twice the lifetime in real time. At scale 0 the scaled particle does not age, while the
    // unscaled one dies.
    Frames(60);
    EXPECT_EQ(scaled.ParticleCount(), 1);
    EXPECT_EQ(unscaled.ParticleCount(), 0);
    // The time scale is static state, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGameSequenceIsUntouched) {
    ParticleSettings s = Burst(20, 5);
    s.startSpeed = {1, 3};
    s.seed = 99;
    ParticleSystem& a = Make(s);
    ParticleSystem& b = Make(s);
    // The first two systems already have their own copies of the settings; only the third gets the
    // new seed.
    s.seed = 100;
    ParticleSystem& c = Make(s);
    Random::Seed(7);
    const float expected = Random::Value();
    // Seeding again rewinds the shared sequence to where the expected value was drawn. Had any
    // effect taken a number from it, the next value would differ.
    Random::Seed(7);
    a.Play();
    b.Play();
    c.Play();
    Frames(10);
    EXPECT_EQ(Random::Value(), expected) << "effects draw their own random numbers";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_NE(a.Particles()[0].position, c.Particles()[0].position);
}

TEST(ParticleCurves, EvaluateBetweenKeysAndHoldOutside) {
    const Curve curve{{{0.2f, 1}, {0.6f, 3}}};
    const Gradient fade{{{0, Color::White()}, {1, Color{1, 0, 0, 0}}}};
    // The curve's keys are at 0.2 and 0.6. At 0.4 it is halfway from 1 to 3, giving 2, and at 0.5
    // three quarters of the way, giving 2.5; at 0 and 1 it holds the nearest key's value. The
    // gradient's green and alpha both fall as 1 - t.
    struct Case {
        float t, value, green, alpha;
    } cases[] = {{0, 1, 1, 1}, {0.4f, 2, 0.6f, 0.6f}, {0.5f, 2.5f, 0.5f, 0.5f}, {1, 3, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
        EXPECT_NEAR(fade.Evaluate(c.t).g, c.green, 1e-5f) << c.t;
        EXPECT_NEAR(fade.Evaluate(c.t).a, c.alpha, 1e-5f) << c.t;
    }
    // With no keys the results are 1 and white, not zero or black.
    EXPECT_EQ(Curve{}.Evaluate(0.3f), 1);
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
}

TEST_F(ParticleSystemTest, EveryPresetShowsAndOneShotsEnd) {
    const ParticlePreset presets[] = {
        ParticlePreset::Impact,          ParticlePreset::ExplosionSmall,
        ParticlePreset::ExplosionMedium, ParticlePreset::ExplosionLarge,
        ParticlePreset::Smoke,           ParticlePreset::Sparks,
        ParticlePreset::CoinGlint,
    };
    for (ParticlePreset p : presets) {
        const bool loops = p == ParticlePreset::Smoke || p == ParticlePreset::CoinGlint;
        GameObject& fx = CreateParticleEffect(scene(), p, {3, 1});
        EXPECT_EQ(fx.Name(), ParticlePresetName(p));
        auto* root = fx.GetComponent<ParticleSystem>();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->IsPlaying(), loops) << "only looping presets start by themselves";
        if (!loops) root->Play();
        // The peak over one second, children included, so a short burst counts even if it is over
        // before the loop ends.
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            int n = 0;
            for (auto* ps : fx.GetComponentsInChildren<ParticleSystem>()) n += ps->ParticleCount();
            most = std::max(most, n);
        }
        EXPECT_GT(most, 0) << ParticlePresetName(p);
        // Four seconds have passed by now. One-shot effects must be dead by then, children
        // included, and looping ones must still be alive.
        Frames(180);
        EXPECT_EQ(root->IsAlive(true), loops) << ParticlePresetName(p);
        scene().Destroy(fx);
    }
}

}  // namespace
