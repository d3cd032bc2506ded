// The physics layer on a stage-like world: a ground chain, 30 static platforms, 60 walking units
// (body box plus two circle sensors) and 200 bullets in flight. Measures our full fixed step
// (sync, Box2D step, kinematic overlaps, sweeps, pair changes, callbacks) against the bare
// b2World::Step of the same world, and the cost of line casts and circle overlaps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/util/random.h"

using namespace engine;

namespace {

// Builds a moving world and advances it either through the physics layer or straight through
// Box2D, with the same movement rules, so that the two costs can be compared. Stage creates the
// objects, pairs each Rigidbody2D with its b2Body and lets the units settle; its Step then drives
// units and bullets before stepping the world. Each benchmark run has its own Stage, so no state
// passes between runs. The query benchmarks leave the settled world unstepped while they measure.
constexpr int kGroundLayer = 8, kUnitLayer = 9, kSensorLayer = 10, kBulletLayer = 11;
constexpr int kUnits = 60, kBullets = 200, kPlatforms = 30;
constexpr float kDt = 0.02f;
constexpr float kStageLeft = -10, kStageRight = 190;

// Receives the contact hooks, as game components would.
class Counter : public Component {
  public:
    // The hooks only count, so the dispatch time measured is nearly all the layer's own.
    void OnTriggerEnter2D(Collider2D&) override { ++count; }
    void OnTriggerExit2D(Collider2D&) override { ++count; }
    void OnCollisionEnter2D(const Collision2D&) override { ++count; }
    void OnCollisionExit2D(const Collision2D&) override { ++count; }
    int count = 0;
};

class Stage {
  public:
    Stage() : engine_(EngineConfig{true, 7, 8}), scene_(engine_.ActiveScene()) {
        world_ = &PhysicsWorld::Of(scene_);
        LayerCollisionMatrix m;
        // Every pair is switched off first, so only the four pairs below are enabled: units pass
        // through each other, and bullets ignore other bullets and the sensors.
        for (int a = 0; a < kLayerCount; ++a)
            for (int b = 0; b < kLayerCount; ++b) m.SetCollides(a, b, false);
        m.SetCollides(kUnitLayer, kGroundLayer, true);
        m.SetCollides(kSensorLayer, kUnitLayer, true);
        m.SetCollides(kBulletLayer, kGroundLayer, true);
        m.SetCollides(kBulletLayer, kUnitLayer, true);
        world_->SetLayerCollisions(m);

        std::vector<Vec2> ground;
        // From -10 to 190 in steps of 2 gives 101 points, with heights between -0.3 and 0.3.
        for (float x = kStageLeft; x <= kStageRight; x += 2)
            ground.push_back({x, 0.3f * std::sin(x / 7)});
        GameObject& g = scene_.CreateObject("ground");
        g.SetLayer(kGroundLayer);
        g.AddComponent<EdgeCollider2D>(ground);
        for (int i = 0; i < kPlatforms; ++i) {
            GameObject& p = scene_.CreateObject("platform");
            p.SetLayer(kGroundLayer);
            p.transform().SetPosition({5.0f + 6 * i, 3.0f + i % 3});
            p.AddComponent<BoxCollider2D>(Vec2{4, 0.5f});
        }
        for (int i = 0; i < kUnits; ++i) {
            GameObject& u = scene_.CreateObject("unit");
            u.SetLayer(kUnitLayer);
            // Units start 3 apart, from x = 2 to x = 179. The box's lower edge is at 1.5 - 0.55 =
            // 0.95, above the highest ground, so they drop onto it.
            u.transform().SetPosition({2.0f + 3 * i, 1.5f});
            Rigidbody2D& rb = u.AddComponent<Rigidbody2D>();
            rb.SetFreezeRotation(true);
            u.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.1f});
            u.AddComponent<Counter>();
            for (float radius : {6.0f, 2.0f}) {  // far and near sensors
                // Each sensor is a child object with its own layer, so the sensor row of the
                // matrix applies to it and not the unit's.
                GameObject& s = scene_.CreateObject("sensor", &u.transform());
                s.SetLayer(kSensorLayer);
                s.AddComponent<CircleCollider2D>(radius).SetTrigger(true);
            }
            units_.push_back(&rb);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject& b = scene_.CreateObject("bullet");
            b.SetLayer(kBulletLayer);
            // The remainder keeps the start inside the stage: bullet 31 is at 186, bullet 32 at
            // 192 - 190 = 2. Heights cycle through five rows from 0.8 to 3.2.
            b.transform().SetPosition({std::fmod(6.0f * i, kStageRight), 0.8f + (i % 5) * 0.6f});
            Rigidbody2D& rb = b.AddComponent<Rigidbody2D>();
            // Kinematic bodies ignore gravity and keep their velocity, so a bullet flies level, 30
            // * 0.02 = 0.6 units a step.
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            rb.SetVelocity({i % 2 ? 30.0f : -30.0f, 0});
            b.AddComponent<BoxCollider2D>(Vec2{0.3f, 0.1f}).SetTrigger(true);
            b.AddComponent<Counter>();
            bullets_.push_back(&rb);
        }
        // Bare stepping drives Box2D directly: find each body by the user data the layer sets.
        for (b2Body* b = world_->Box2D().GetBodyList(); b; b = b->GetNext())
            if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) box2d_[rb] = b;
        for (int i = 0; i < 100; ++i) Step(true);  // units settle on the ground
    }

    // One fixed step of game and physics: units walk, bullets wrap around the stage.
    void Step(bool full) {
        ++steps_;
        // Direction flips every 100 steps, which keeps units near their start. Steps 1 to 99 go
        // left and step 100 turns right, so the settling steps in the constructor end just as the
        // first rightward stretch begins.
        const float walk = (steps_ / 100) % 2 ? 2.0f : -2.0f;
        for (Rigidbody2D* u : units_) {
            if (full) {
                // Only x is replaced; keeping y lets gravity and the ground go on acting on the
                // unit.
                u->SetVelocity({walk, u->Velocity().y});
            } else {
                b2Body* b = box2d_[u];
                b->SetLinearVelocity({walk, b->GetLinearVelocity().y});
            }
        }
        for (Rigidbody2D* bullet : bullets_) {
            // The position comes from the Box2D body in both modes, so the wrap test is the same
            // for both.
            b2Body* b = box2d_[bullet];
            const float x = b->GetPosition().x;
            if (x > kStageLeft && x < kStageRight) continue;
            // A bullet leaving at 190 reappears at -9, and one leaving at -10 at 189. Landing one
            // unit inside matters: a bullet placed on the edge itself would fail the strict test
            // above and could wrap again.
            const Vec2 to{x >= kStageRight ? kStageLeft + 1 : kStageRight - 1, b->GetPosition().y};
            if (full)
                bullet->SetPosition(to);
            else
                b->SetTransform({to.x, to.y}, 0);
        }
        // The bare call takes 8 velocity and 3 position iterations.
        if (full)
            world_->FixedStep(scene_, kDt);
        else
            world_->Box2D().Step(kDt, 8, 3);
    }

    // Bare stepping: Box2D then calls none of the layer's code but the layer filter, which
    // decides what the world's contacts are.
    void DetachListener() { world_->Box2D().SetContactListener(nullptr); }

    PhysicsWorld& World() { return *world_; }

  private:
    // The engine must be declared before scene_, which refers to a scene it owns; members are
    // initialised in this order and destroyed in reverse.
    Engine engine_;
    Scene& scene_;
    PhysicsWorld* world_ = nullptr;
    std::vector<Rigidbody2D*> units_, bullets_;
    // Filled once in the constructor. The raw pointers hold only while no unit or bullet is
    // destroyed and no body is recreated.
    std::unordered_map<const Rigidbody2D*, b2Body*> box2d_;
    long steps_ = 0;
};

void BM_FullStep(benchmark::State& state) {
    Stage stage;
    double sync = 0, box2d = 0, contacts = 0, dispatch = 0, events = 0;
    for (auto _ : state) {
        stage.Step(true);
        // The profile describes the last step only, so it has to be added up after each one.
        const PhysicsStepProfile& p = stage.World().LastStepProfile();
        sync += p.syncSeconds;
        box2d += p.stepSeconds;
        contacts += p.contactSeconds;
        dispatch += p.dispatchSeconds;
        events += p.events;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sync_us"] = 1e6 * sync / n;
    state.counters["box2d_us"] = 1e6 * box2d / n;
    state.counters["contacts_us"] = 1e6 * contacts / n;
    state.counters["dispatch_us"] = 1e6 * dispatch / n;
    state.counters["events"] = events / n;
    // Unlike the averages above, this is the pair count after the final step.
    state.counters["pairs"] = static_cast<double>(stage.World().ContactPairCount());
}
BENCHMARK(BM_FullStep)->Unit(benchmark::kMicrosecond);

void BM_BareStep(benchmark::State& state) {
    Stage stage;
    // The listener goes only after the constructor's full settling steps, so bare stepping starts
    // from the same settled world as full stepping.
    stage.DetachListener();
    for (auto _ : state) stage.Step(false);
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMicrosecond);

// Both in one run: the same steps from the same start, in blocks; each block's time is the
// fastest of several rounds, which keeps other load on the machine out of the ratio.
void BM_FullOverBareRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 5, kBlocks = 10, kBlockSteps = 200;
    // The starting 1e9 seconds is larger than any real block time, so the first round always
    // replaces it.
    std::vector<double> full(kBlocks, 1e9), bare(kBlocks, 1e9);
    auto run = [&](bool layer, std::vector<double>& best) {
        // A new Stage each round makes block k cover the same steps every time, which is what lets
        // the rounds be compared. Building it falls outside the clock.
        Stage stage;
        if (!layer) stage.DetachListener();
        for (int block = 0; block < kBlocks; ++block) {
            const auto t0 = Clock::now();
            for (int i = 0; i < kBlockSteps; ++i) stage.Step(layer);
            best[block] =
                std::min(best[block], std::chrono::duration<double>(Clock::now() - t0).count());
        }
    };
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round) {
            // Full and bare runs alternate, so a slow spell on the machine is less likely to hit
            // one side alone.
            run(true, full);
            run(false, bare);
        }
    double fullSum = 0, bareSum = 0;
    for (int block = 0; block < kBlocks; ++block) fullSum += full[block], bareSum += bare[block];
    // The sums cover 10 * 200 = 2000 steps: a total of 0.1 s gives 50 us a step.
    state.counters["full_us"] = 1e6 * fullSum / (kBlocks * kBlockSteps);
    state.counters["bare_us"] = 1e6 * bareSum / (kBlocks * kBlockSteps);
    state.counters["ratio"] = fullSum / bareSum;
}
// One iteration is enough, as the body already repeats itself: 5 rounds of 2 runs of 2000 steps.
BENCHMARK(BM_FullOverBareRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Linecasts1000(benchmark::State& state) {
    Stage stage;
    // Seeding after the stage is built gives the same segments on each run, whatever the set-up
    // drew.
    Random::Seed(11);
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (int i = 0; i < 1000; ++i) {
        const Vec2 a{Random::Range(kStageLeft, kStageRight), Random::Range(0.5f, 5.0f)};
        segments.push_back({a, a + Vec2{Random::Range(-10.0f, 10.0f), Random::Range(-4.0f, 4.0f)}});
    }
    const LayerMask mask = LayerMask::Of(kGroundLayer) | LayerMask::Of(kUnitLayer);
    int hits = 0;
    for (auto _ : state)
        for (const auto& [a, b] : segments) hits += stage.World().Linecast(a, b, mask) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    // A share from 0 to 1: 250 hits in each pass of 1000 casts gives 0.25.
    state.counters["hit_share"] = static_cast<double>(hits) / (1000.0 * state.iterations());
}
BENCHMARK(BM_Linecasts1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircles1000(benchmark::State& state) {
    Stage stage;
    Random::Seed(13);
    std::vector<Vec2> centers;
    for (int i = 0; i < 1000; ++i)
        centers.push_back({Random::Range(kStageLeft, kStageRight), Random::Range(0.5f, 5.0f)});
    // Room for ten is ample: at the starting spacing of 3, a circle 5 wide meets at most two boxes
    // 0.6 wide.
    Collider2D* victims[10];
    int found = 0;
    for (auto _ : state)
        for (Vec2 c : centers)
            found += stage.World().OverlapCircleAll(c, 2.5f, victims, LayerMask::Of(kUnitLayer));
    benchmark::DoNotOptimize(found);
    state.counters["found_avg"] = static_cast<double>(found) / (1000.0 * state.iterations());
}
BENCHMARK(BM_OverlapCircles1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
