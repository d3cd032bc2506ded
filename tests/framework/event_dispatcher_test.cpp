#include <gmock/gmock.h>

#include "framework/event_dispatcher.h"
#include "support/headless_engine.h"

using namespace engine;
using framework::EventDispatcher;
using framework::EventID;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

struct Listener : Component {};

class EventDispatcherTest : public HeadlessEngineTest {
  protected:
    Listener& MakeListener() { return scene().CreateObject("l").AddComponent<Listener>(); }
    EventDispatcher& bus() { return EventDispatcher::GetOrCreate(); }
};

TEST_F(EventDispatcherTest, CallsInRegistrationOrderDuplicatesTwice) {
    Listener& a = MakeListener();
    std::vector<std::string> calls;
    auto cb = [&](Component*, const std::any&) { calls.push_back("a"); };
    framework::RegisterListener(a, EventID::GameStart, cb);
    framework::RegisterListener(a, EventID::GameStart,
                                [&](Component*, const std::any&) { calls.push_back("b"); });
    framework::RegisterListener(a, EventID::GameStart, cb);
    framework::PostEvent(a, EventID::GameStart);
    EXPECT_THAT(calls, ElementsAre("a", "b", "a"));
    EXPECT_EQ(bus().ListenerCount(), 1);
    EXPECT_EQ(bus().gameObject().Name(), "Singleton EventDispatcher");
}

TEST_F(EventDispatcherTest, TypedPayloadsArriveAndMistypedOnesAreSkipped) {
    Listener& a = MakeListener();
    std::vector<int> combos;
    framework::RegisterListener<int>(a, EventID::GetComboKill,
                                     [&](const int& n) { combos.push_back(n); });
    framework::PostEvent(a, EventID::GetComboKill, 3);
    framework::PostEvent(a, EventID::GetComboKill, std::string("three"));
    framework::PostEvent(a, EventID::GetComboKill);
    EXPECT_THAT(combos, ElementsAre(3));
}

TEST_F(EventDispatcherTest, ChangesDuringAPostAffectOnlyLaterPosts) {
    Listener& a = MakeListener();
    std::vector<std::string> calls;
    int second = 0;
    framework::RegisterListener(a, EventID::UnitDie, [&](Component*, const std::any&) {
        calls.push_back("first");
        if (calls.size() == 1)
            framework::RegisterListener(a, EventID::UnitDie, [&](Component*, const std::any&) {
                calls.push_back("added");
            });
        bus().RemoveListener(EventID::UnitDie, second);
    });
    second = framework::RegisterListener(
        a, EventID::UnitDie, [&](Component*, const std::any&) { calls.push_back("removed"); });
    framework::PostEvent(a, EventID::UnitDie);
    EXPECT_THAT(calls, ElementsAre("first"));
    framework::PostEvent(a, EventID::UnitDie);
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST_F(EventDispatcherTest, ClearingDuringAPostIsSafe) {
    Listener& a = MakeListener();
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        framework::RegisterListener(a, EventID::GameEnd, [&](Component*, const std::any&) {
            ++calls;
            bus().ClearAllListener();
        });
    framework::PostEvent(a, EventID::GameEnd, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus().ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, DestroyedOwnersAreNeverCalledAndArePruned) {
    Listener& gone = MakeListener();
    Listener& kept = MakeListener();
    int goneCalls = 0, keptCalls = 0;
    framework::RegisterListener(gone, EventID::FinishStage,
                                [&](Component*, const std::any&) { ++goneCalls; });
    framework::RegisterListener(kept, EventID::ClearZone,
                                [&](Component*, const std::any&) { ++keptCalls; });
    scene().Destroy(gone.gameObject());
    Frames(1);
    framework::PostEvent(kept, EventID::FinishStage, 0.5f);
    framework::PostEvent(kept, EventID::ClearZone, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(bus().ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, EachSceneStartsWithAnEmptyBus) {
    engine.Scenes().Register("Menu", [](Scene&) {});
    Listener& a = MakeListener();
    framework::RegisterListener(a, EventID::NewDay, [](Component*, const std::any&) {});
    EXPECT_EQ(bus().ListenerCount(), 1);
    engine.Scenes().LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(bus().ListenerCount(), 0);
    EXPECT_EQ(&bus().scene(), &engine.ActiveScene());
}

}  // namespace
