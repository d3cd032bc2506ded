/*
 * These tests fix the order in which the engine calls component hooks, and what happens to that
 * order when objects are disabled, destroyed, created mid-frame or moved between scenes.
 * HookRecorder components append "name.Hook" entries to a log owned by the fixture; a test runs
 * some frames, takes the log and compares it. Others use small local components that count or
 * change the scene from inside a hook. Frames advance 1/60 s, while fixed steps come every 0.02 s
 * of scaled time, so the two do not line up one to one.
 */
#include <gmock/gmock.h>

#include "engine/core/persistent_singleton.h"
#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;
using testing_support::HookRecorder;

namespace {

// The log outlives the engine: tearing the scene down still writes OnDisable/OnDestroy to it.
struct LifecycleLog {
    std::vector<std::string> log;
};

// Bases are built in the order listed and destroyed in reverse, so LifecycleLog has to stay first
// for the log to outlast the engine.
class LifecycleTest : protected LifecycleLog, public HeadlessEngineTest {
  protected:
    // Empties the log as it returns it, so each check sees only what happened since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Two empty scenes, "Menu" (open) and "Game".
    void OpenMenuOfTwoEmptyScenes() {
        engine.Scenes().Register("Menu", [](Scene&) {});
        engine.Scenes().Register("Game", [](Scene&) {});
        engine.Scenes().LoadScene("Menu");
        // The frame lets the requested load take effect, so objects created afterwards belong to
        // the menu scene.
        Frames(1);
    }
    // Whether a frame holds a fixed step depends on the accumulated time; some tests ignore it.
    std::vector<std::string> TakeWithoutFixed() {
        auto v = Take();
        std::erase_if(v, [](const std::string& s) { return s.ends_with(".FixedUpdate"); });
        return v;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInDocumentedOrder) {
    GameObject& go = scene().CreateObject("a");
    go.AddComponent<HookRecorder>("a", log);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    // 60 frames of 1/60 s hold 50 fixed steps of 0.02 s; the first frame is too short for one.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    Frames(1);
    // Two frames add up to 0.033 s, enough for one 0.02 s step, and that step runs before Update.
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
    Frames(58);
    const auto later = Take();
    // One second holds 50 steps, and the first of them was already taken from the log above.
    EXPECT_EQ(std::count(later.begin(), later.end(), "a.FixedUpdate"), 49);
    EXPECT_EQ(std::count(later.begin(), later.end(), "a.Update"), 58);
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderParentsBeforeChildren) {
    GameObject& parent = scene().CreateObject("p");
    parent.SetActive(false);
    GameObject& child = scene().CreateObject("c", &parent.transform());
    child.AddComponent<HookRecorder>("c", log);
    // The child got its recorder before the parent did, yet the parent must still wake first:
    // hierarchy outranks the order in which components were added.
    parent.AddComponent<HookRecorder>("p", log);
    EXPECT_TRUE(Take().empty()) << "nothing wakes under an inactive parent";
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledNorUpdated) {
    GameObject& go = scene().CreateObject("a");
    go.SetActive(false);
    auto& rec = go.AddComponent<HookRecorder>("a", log);
    // Disabled while the object is still inactive, so that activation finds it off: it gets Awake,
    // but OnEnable and Start wait until it is first enabled.
    rec.SetEnabled(false);
    go.SetActive(true);
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("a.Awake"));
    rec.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(TakeWithoutFixed(),
                ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& go = scene().CreateObject("victim");
    GameObject& child = scene().CreateObject("child", &go.transform());
    go.AddComponent<HookRecorder>("v", log);
    child.AddComponent<HookRecorder>("c", log);
    // The Refs turn false once their targets are gone, which makes them usable after the frame;
    // the plain references go and child are not.
    Ref<GameObject> ref(go);
    Ref<HookRecorder> childRec(child.GetComponent<HookRecorder>());
    Frames(1);
    Take();

    scene().Destroy(go);
    EXPECT_TRUE(ref) << "still readable until the end of the frame";
    EXPECT_TRUE(go.IsDestroyPending());
    Frames(1);
    // The whole subtree is disabled before anything in it is destroyed, so an OnDestroy hook finds
    // parent and child both already disabled.
    EXPECT_THAT(Take(), ElementsAre("v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(scene().Find("victim"), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        // Without this flag the spawner would add another object on every frame.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            scene().CreateObject("late").AddComponent<HookRecorder>("late", *log);
        }
    };
    scene().CreateObject("s").AddComponent<Spawner>().log = &log;
    Frames(1);
    // Awake and OnEnable run at once inside CreateObject's caller, but an object made during
    // Update gets neither Start nor LateUpdate in that same frame.
    EXPECT_THAT(Take(), ElementsAre("late.Awake", "late.OnEnable"));
    Frames(1);
    EXPECT_THAT(TakeWithoutFixed(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingInsideAHookIsSafe) {
    struct SelfDestroyer : Component {
        void Update() override {
            scene().Destroy(gameObject());
            scene().Destroy(gameObject());  // twice is harmless
        }
    };
    // The five are created ahead of "y", so their removal happens in front of it in the update
    // order; the two counted updates show that "y" was neither skipped nor run twice.
    for (int i = 0; i < 5; ++i) scene().CreateObject("x").AddComponent<SelfDestroyer>();
    scene().CreateObject("y").AddComponent<HookRecorder>("y", log);
    Frames(2);
    EXPECT_EQ(scene().ObjectCount(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "y.Update"), 2);
}

TEST_F(LifecycleTest, PerFrameOrderSurvivesImmediateDestroysInAHookAndRegistryCompaction) {
    struct Idle : Component {};  // no per-frame work: dropped from the frame phases
    struct Remover : Component {
        std::vector<GameObject*> victims;
        void Update() override {
            for (GameObject* v : victims) scene().DestroyImmediate(*v);
            // The pointers dangle after DestroyImmediate, and Update runs again next frame, so the
            // list must be emptied here.
            victims.clear();
        }
    };
    auto& remover = scene().CreateObject("r").AddComponent<Remover>();
    // A hundred objects registered ahead of "a" and "b" make their removal shift everything behind
    // them, which is where a wrong index would show up as a missed or repeated hook.
    for (int i = 0; i < 100; ++i) {
        remover.victims.push_back(&scene().CreateObject("idle"));
        remover.victims.back()->AddComponent<Idle>();
    }
    auto& a = scene().CreateObject("a").AddComponent<HookRecorder>("a", log);
    scene().CreateObject("b").AddComponent<HookRecorder>("b", log);
    Take();
    Frames(1);  // the registry keeps its indices while the update phase runs
    EXPECT_THAT(TakeWithoutFixed(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update",
                                                "a.LateUpdate", "b.LateUpdate"));
    scene().Destroy(remover.gameObject());
    Frames(1);  // ends with enough removals to compact the registry
    Take();
    Frames(1);
    EXPECT_THAT(TakeWithoutFixed(),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    EXPECT_EQ(scene().ObjectCount(), 2u);

    // Leaving the phases while disabled, and coming back in its place.
    a.SetEnabled(false);
    // OnDisable was logged by SetEnabled itself, before these two frames, in which "b" runs alone.
    Frames(2);
    EXPECT_THAT(TakeWithoutFixed(),
                ElementsAre("a.OnDisable", "b.Update", "b.LateUpdate", "b.Update", "b.LateUpdate"));
    a.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(TakeWithoutFixed(),
                ElementsAre("a.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchy) {
    struct Marker : Component {};
    GameObject& root = scene().CreateObject("Root");
    GameObject& body = scene().CreateObject("Body", &root.transform());
    GameObject& hand = scene().CreateObject("Hand", &body.transform());
    hand.SetTag("Weapon");
    auto& marker = hand.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(hand.GetComponentInParent<Marker>(), &marker);
    EXPECT_EQ(body.GetComponentInParent<Marker>(), nullptr);
    // Transform::Find takes a path below the transform, so "Root" is left out; Scene::Find below
    // takes the path from the root object.
    EXPECT_EQ(root.transform().Find("Body/Hand"), &hand.transform());
    EXPECT_EQ(root.transform().Find("Body/Foot"), nullptr);
    EXPECT_EQ(&hand.transform().Root(), &root.transform());
    EXPECT_EQ(scene().Find("Root/Body/Hand"), &hand);
    EXPECT_EQ(scene().FindWithTag("Weapon"), &hand);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), &marker);
    // Inactive objects drop out of component searches unless true is passed, both in the hierarchy
    // and across the scene.
    hand.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(true), &marker);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = scene().CreateObject("c").AddComponent<Counter>();
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c.fixed, 0) << "paused: no physics steps";
    // Slow motion: time scale 0.2 with a fixed step of 0.02 × 0.2 keeps 50 steps per real second.
    Time::SetTimeScale(0.2f);
    Time::SetFixedDeltaTime(0.02f * 0.2f);
    Frames(60);
    // One real second at scale 0.2 is 0.2 s of scaled time, and 0.2 / 0.004 gives 50 steps. The
    // margin of one allows for rounding where a step falls on the last frame.
    EXPECT_NEAR(c.fixed, 50, 1);
    // The paused second added nothing to scaled time, but real time counts both runs of 60 frames.
    EXPECT_NEAR(Time::time(), 0.2, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
}

TEST_F(LifecycleTest, CatchUpIsCappedAfterAStall) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = scene().CreateObject("c").AddComponent<Counter>();
    engine.Frame(5.0);  // a five-second stall is told as one third of a second, at most 8 steps
    // A third of a second would hold 16 steps of 0.02 s, so it is the step limit that decides
    // here, not the shortened frame time.
    EXPECT_EQ(c.fixed, 8);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
}

// Counts first awakenings, so a duplicate that took over or woke the kept instance again would
// show.
struct AudioManager : PersistentSingleton<AudioManager> {
    int awakes = 0;
    void OnFirstAwake() override { ++awakes; }
};

TEST_F(LifecycleTest, PersistentSingletonSurvivesSceneChangesAndLaterDuplicatesGo) {
    // Both scenes build their own AudioManager, so loading "Game" produces a second one while the
    // first is still alive.
    auto build = [](Scene& s) { s.CreateObject("Audio").AddComponent<AudioManager>(); };
    engine.Scenes().Register("Menu", build);
    engine.Scenes().Register("Game", build);
    engine.Scenes().LoadScene("Menu");
    Frames(1);
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    engine.Scenes().LoadScene("Game");
    Frames(2);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(&first->scene(), &engine.Scenes().Persistent());
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    // Passing true includes inactive objects, so a duplicate that was merely switched off would
    // also be found.
    EXPECT_EQ(engine.ActiveScene().FindObjectOfType<AudioManager>(true), nullptr);
}

TEST_F(LifecycleTest, AComponentKeptAcrossScenesKeepsItsPerFrameHooksOncePerFrame) {
    OpenMenuOfTwoEmptyScenes();
    GameObject& keeper = scene().CreateObject("Keeper");
    keeper.AddComponent<HookRecorder>("k", log);
    Frames(1);
    engine.DontDestroyOnLoad(keeper);  // moves it while it is live and started
    // Drops the entries from the first frame and from the move, leaving only what the next frame
    // logs. A component still registered with its old scene as well would then appear twice.
    Take();
    Frames(1);
    EXPECT_THAT(TakeWithoutFixed(), ElementsAre("k.Update", "k.LateUpdate"));
    engine.Scenes().LoadScene("Game");
    Frames(2);
    EXPECT_THAT(TakeWithoutFixed(),
                ElementsAre("k.Update", "k.LateUpdate", "k.Update", "k.LateUpdate"));
}

TEST_F(LifecycleTest, AChildOfAPersistentObjectLivesInItsParentsScene) {
    OpenMenuOfTwoEmptyScenes();
    GameObject& keeper = scene().CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    // Made in the menu scene under the persistent keeper, with a grandchild of its own.
    GameObject& child = engine.ActiveScene().CreateObject("Child", &keeper.transform());
    GameObject& grandchild = engine.ActiveScene().CreateObject("Grandchild", &child.transform());
    // CreateObject was called on the menu scene, but the parent decides where the object lives,
    // and the grandchild follows through its own parent. Otherwise unloading the menu would take
    // them away from under the keeper.
    EXPECT_EQ(&child.scene(), &engine.Scenes().Persistent());
    EXPECT_EQ(&grandchild.scene(), &engine.Scenes().Persistent());

    engine.Scenes().LoadScene("Game");
    Frames(2);
    // Asserted rather than expected, because the lines below dereference the child.
    ASSERT_EQ(keeper.transform().ChildCount(), 1);
    EXPECT_EQ(&keeper.transform().GetChild(0)->gameObject(), &child);
    EXPECT_EQ(child.transform().GetChild(0)->gameObject().Name(), "Grandchild");
}

}  // namespace
