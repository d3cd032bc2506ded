/*
 * Exercises the small helpers that game code builds on: object pools, scene singletons, delayed
 * actions and launch arithmetic. Most tests create components in a headless scene, change or
 * destroy their objects, and run frames where an effect needs time. A recurring concern is
 * lifetime: a pool must not hand out destroyed objects, a lookup must not return a manager that is
 * going away, and a delayed action must not outlive its object's activity.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "framework/component_actions.h"
#include "framework/math_utils.h"
#include "framework/object_pooling.h"
#include "framework/pooling_controller.h"
#include "framework/singleton.h"
#include "support/headless_engine.h"

using namespace engine;
using testing_support::HeadlessEngineTest;

namespace {

struct Pooled : Component {};

class FrameworkTest : public HeadlessEngineTest {};

TEST_F(FrameworkTest, PoolIsLastInFirstOutStoresOnceAndSkipsDestroyed) {
    framework::ObjectPooling<Pooled> pool;
    Pooled& a = scene().CreateObject("a").AddComponent<Pooled>();
    Pooled& b = scene().CreateObject("b").AddComponent<Pooled>();
    Pooled& c = scene().CreateObject("c").AddComponent<Pooled>();
    pool.Store(a);
    pool.Store(b);
    pool.Store(b);
    pool.Store(c);
    // The second Store of b is ignored, so four calls leave three entries. After c is destroyed,
    // New passes over it and returns b, then a, then null.
    EXPECT_EQ(pool.Count(), 3);
    scene().Destroy(c.gameObject());
    Frames(1);
    EXPECT_EQ(pool.New(), &b);
    EXPECT_EQ(pool.New(), &a);
    EXPECT_EQ(pool.New(), nullptr);
}

TEST_F(FrameworkTest, PoolCleanKeepsEight) {
    framework::ObjectPooling<Pooled> pool;
    // Twenty entries are stored so that Clean has twelve to drop.
    for (int i = 0; i < 20; ++i) pool.Store(scene().CreateObject("p").AddComponent<Pooled>());
    pool.Clean();
    EXPECT_EQ(pool.Count(), 8);
}

struct GameManager : framework::Singleton<GameManager> {
    // Used as the name of the object that GetOrCreate makes and in the message when a required
    // instance is missing.
    static constexpr const char* kTypeName = "GameManager";
    int awakened = 0;
    void OnSingletonAwake() override { ++awakened; }
};

TEST_F(FrameworkTest, SingletonIsMadeOnlyByTheSceneAndFoundAfterwards) {
    EXPECT_EQ(GameManager::TryInstance(), nullptr) << "a lookup never makes one";
    EXPECT_EQ(scene().FindObjectOfType<GameManager>(true), nullptr);
    GameManager& made = GameManager::GetOrCreate();
    EXPECT_EQ(made.gameObject().Name(), "GameManager");
    EXPECT_EQ(made.awakened, 1);
    EXPECT_EQ(&GameManager::GetOrCreate(), &made);
    EXPECT_EQ(GameManager::Instance(), &made);
    scene().CreateObject("second").AddComponent<GameManager>();
    // A second manager in the same scene does not last: after a frame one is left, and the later
    // lookup shows it is the first.
    Frames(1);
    EXPECT_EQ(scene().FindObjectsOfType<GameManager>().size(), 1u);
    // Forgets the remembered instance without destroying it, so the next lookup has to search the
    // scene.
    GameManager::Reset();
    EXPECT_EQ(GameManager::TryInstance(), &made) << "found again in the scene";
    scene().Destroy(made.gameObject());
    // No frame has run since Destroy, so the object may still exist. The lookup has to treat it as
    // gone already.
    EXPECT_EQ(GameManager::TryInstance(), nullptr) << "one being destroyed is gone";
}

TEST_F(FrameworkTest, SingletonFindsOneBuiltInactive) {
    GameObject& object = scene().CreateObject("built");
    // Deactivated before the component is added, so the manager has never been active and the
    // lookup cannot rely on it having woken up.
    object.SetActive(false);
    GameManager& manager = object.AddComponent<GameManager>();
    EXPECT_EQ(GameManager::TryInstance(), &manager);
}

// A component that looks the manager up as its scene goes.
struct LooksUpWhenDestroyed : Component {
    // Keeps a reference, so the vector must outlive the engine. The test declares it outside the
    // engine's block for that reason.
    explicit LooksUpWhenDestroyed(std::vector<bool>& found) : found_(found) {}
    void OnDestroy() override { found_.push_back(GameManager::TryInstance() != nullptr); }
    std::vector<bool>& found_;
};

TEST(SingletonTeardownTest, ALookupWhileTheEngineIsTornDownFindsNone) {
    std::vector<bool> found;
    {
        Engine teardown(EngineConfig{true, 1, 8});
        teardown.ActiveScene().CreateObject("looker").AddComponent<LooksUpWhenDestroyed>(found);
    }  // the scenes go with the engine, without a Clear first
    // Exactly one false entry: the destroy callback did run, once, and the lookup inside it
    // neither found nor made a manager.
    EXPECT_EQ(found, std::vector<bool>{false});
}

using FrameworkDeathTest = FrameworkTest;

TEST_F(FrameworkDeathTest, ARequiredSingletonMissingFromTheSceneStopsWithItsName) {
    // This style starts the test program afresh for the dying part instead of only forking, which
    // is more dependable when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            spdlog::set_default_logger(
                spdlog::stderr_color_mt("to stderr"));  // where death is read
            GameManager::Instance();
        },
        "GameManager: the active scene has none");
}

TEST_F(FrameworkTest, DelayActionsStopWithTheirObject) {
    Pooled& p = scene().CreateObject("p").AddComponent<Pooled>();
    int fired = 0, endOfFrame = 0;
    framework::StartDelayAction(
        p, [&] { ++fired; }, 0.5f);
    framework::StartActionEndOfFrame(p, [&] { ++endOfFrame; });
    Frames(1);
    EXPECT_EQ(endOfFrame, 1);
    // Deactivation cancels the delay for good. The sixty frames that follow outlast it, and
    // nothing fires.
    p.gameObject().SetActive(false);
    Frames(60);
    EXPECT_EQ(fired, 0);
    p.gameObject().SetActive(true);
    framework::StartDelayAction(
        p, [&] { ++fired; }, 0.5f);
    Frames(30);
    // The count is 1 and not 2: reactivating the object did not revive the first action, so this
    // firing belongs to the second.
    EXPECT_EQ(fired, 1);
}

TEST_F(FrameworkTest, PoolingControllerRecyclesDeactivatedObjects) {
    using framework::PoolKind;
    auto* pools = &framework::PoolingController::GetOrCreate();
    EXPECT_EQ(pools->Take(PoolKind::BulletUzi), nullptr) << "empty: the caller builds one";
    // The caller builds the object under the group for its kind; the pool starts to manage it when
    // it is stored.
    GameObject& bullet = scene().CreateObject("bullet", &pools->GroupFor(PoolKind::BulletUzi));
    EXPECT_EQ(bullet.transform().Parent()->gameObject().Name(), "Bullets");
    // Store switches the object off and Take switches it on again, so callers do neither
    // themselves.
    pools->Store(PoolKind::BulletUzi, bullet);
    EXPECT_FALSE(bullet.ActiveSelf());
    // Asked for while the other kind has a bullet waiting, so an answer from a shared pool would
    // show up here.
    EXPECT_EQ(pools->Take(PoolKind::BulletM4), nullptr) << "pools are per kind";
    EXPECT_EQ(pools->Take(PoolKind::BulletUzi), &bullet);
    EXPECT_TRUE(bullet.ActiveSelf());
    GameObject& texts = pools->GroupFor(PoolKind::TextCrit).gameObject();
    EXPECT_EQ(&texts, scene().Find("PoolingController/Texts"));
}

// Simulates the arc the launch speed gives and checks it lands on the target.
TEST(MathUtilsTest, LaunchSpeedHitsTheTarget) {
    struct Case {
        float x, y, g, theta;
    };
    for (const Case c :
         {Case{5, 0, 9.81f, 0.785f}, Case{8, 2, 20, 0.6f}, Case{3, -1, 9.81f, 1.0f}}) {
        const float v = framework::MathUtils::CalculateLaunchSpeed(c.x, c.y, c.g, c.theta);
        ASSERT_GT(v, 0);
        // Time to cover the horizontal distance at the constant speed v·cos θ. The height at that
        // moment is then compared with the target's.
        const float t = c.x / (v * std::cos(c.theta));
        const float height = v * std::sin(c.theta) * t - 0.5f * c.g * t * t;
        // The sign is turned because y counts downwards: a y of 2 means a target 2 below the
        // launch point, and -1 one above it.
        EXPECT_NEAR(height, -c.y, 1e-3) << c.x << "," << c.y;
    }
    // The target is 1 away and 5 up, but an angle of 0.1 rad rises only about 0.1 over that
    // distance even in a straight line, so no speed reaches it.
    EXPECT_EQ(framework::MathUtils::CalculateLaunchSpeed(1, -5, 9.81f, 0.1f), 0)
        << "an unreachable target gives no speed rather than NaN";
    // The part along the normal is removed: {2, 3, 4} has 3 along the y axis, which leaves {2, 0,
    // 4}.
    const Vec3 p = framework::MathUtils::ProjectVectorOnPlane({0, 1, 0}, {2, 3, 4});
    EXPECT_EQ(p, (Vec3{2, 0, 4}));
}

}  // namespace
