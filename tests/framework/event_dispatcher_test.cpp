/*
 * Checks the event bus twice over: at compile time, that an event id accepts just its declared
 * payload for posting and listening, and at run time, how callbacks are called. Registration ties
 * a callback to an owning component, and posting calls those registered for the id in order. The
 * delicate cases are lists that change while a post is running, owners destroyed before a post,
 * and scene changes, after which a fresh bus is expected.
 */
#include <gmock/gmock.h>

#include <string>

#include "framework/event_dispatcher.h"
#include "support/headless_engine.h"

using namespace engine;
using framework::EventDispatcher;
using framework::EventID;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

struct Listener : Component {};

// What the compiler accepts: each id posts and listens only with its declared payload.
template <EventID Id, class... Payload>
concept CanPost = requires(const Payload&... payload) {
    // The call is never run; it is only tested for validity. This gives false instead of a build
    // error as long as PostEvent rejects bad payloads in its constraints and not inside its body.
    framework::PostEvent<Id>(payload...);
};
template <EventID Id, class Fn>
concept CanListen = requires(Listener& owner, Fn fn) {
    framework::RegisterListener<Id>(owner, fn);
};

// A scoped enum can hold a value that has no enumerator, so the cast is valid and stands for an id
// without a declared payload.
constexpr auto kUndeclared = static_cast<EventID>(9999);

static_assert(CanPost<EventID::GetComboKill, int>);
static_assert(!CanPost<EventID::GetComboKill>);
static_assert(!CanPost<EventID::GetComboKill, std::string>);
// Ordinary overload rules would turn the bool into an int silently. The exact type is demanded so
// that a wrong argument is caught at the call.
static_assert(!CanPost<EventID::GetComboKill, bool>);   // converts, but is not the type
static_assert(!CanPost<EventID::FinishStage, double>);  // likewise
static_assert(!CanPost<EventID::GetComboKill, int, int>);
static_assert(CanPost<EventID::GameStart>);
static_assert(!CanPost<EventID::GameStart, int>);
static_assert(!CanPost<kUndeclared>);
static_assert(!CanPost<kUndeclared, int>);

static_assert(CanListen<EventID::GetComboKill, void (*)(const int&)>);
static_assert(CanListen<EventID::GetComboKill, decltype([](int) {})>);
// A generic parameter takes whatever type is passed, so it is accepted, while the lambda without
// parameters below is refused because it would drop the payload.
static_assert(CanListen<EventID::GetComboKill, decltype([](const auto&) {})>);
static_assert(!CanListen<EventID::GetComboKill, decltype([] {})>);
static_assert(!CanListen<EventID::GetComboKill, decltype([](const std::string&) {})>);
static_assert(!CanListen<EventID::GetComboKill, decltype([](const float&) {})>);  // converts
// The payload is a float. An int parameter could be called with it but would cut 0.5 to 0, so it
// must not compile.
static_assert(!CanListen<EventID::FinishStage, decltype([](int) {})>);
static_assert(CanListen<EventID::GameStart, decltype([] {})>);
static_assert(!CanListen<EventID::GameStart, decltype([](int) {})>);
static_assert(!CanListen<kUndeclared, decltype([] {})>);

class EventDispatcherTest : public HeadlessEngineTest {
  protected:
    Listener& MakeListener() { return scene().CreateObject("l").AddComponent<Listener>(); }
    // Fetched anew at each use, because a scene change replaces the bus and a stored reference
    // would then be left pointing at the old one.
    EventDispatcher& bus() { return EventDispatcher::GetOrCreate(); }
};

TEST_F(EventDispatcherTest, CallsInRegistrationOrderDuplicatesTwice) {
    Listener& a = MakeListener();
    std::vector<std::string> calls;
    auto cb = [&] { calls.push_back("a"); };
    framework::RegisterListener<EventID::GameStart>(a, cb);
    framework::RegisterListener<EventID::GameStart>(a, [&] { calls.push_back("b"); });
    framework::RegisterListener<EventID::GameStart>(a, cb);
    framework::PostEvent<EventID::GameStart>();
    EXPECT_THAT(calls, ElementsAre("a", "b", "a"));
    // Three registrations by one owner for one id give 1, so this number is not a count of
    // callbacks.
    EXPECT_EQ(bus().ListenerCount(), 1);
    EXPECT_EQ(bus().gameObject().Name(), "Singleton EventDispatcher");
}

TEST_F(EventDispatcherTest, PayloadsArriveWithTheirDeclaredType) {
    Listener& a = MakeListener();
    std::vector<int> combos;
    std::vector<float> delays;
    framework::RegisterListener<EventID::GetComboKill>(a,
                                                       [&](const int& n) { combos.push_back(n); });
    framework::RegisterListener<EventID::GetComboKill>(
        a, [&](const auto& n) { combos.push_back(-n); });
    framework::RegisterListener<EventID::FinishStage>(a, [&](float d) { delays.push_back(d); });
    framework::PostEvent<EventID::GetComboKill>(3);
    framework::PostEvent<EventID::FinishStage>(0.5f);
    framework::PostEvent<EventID::GetComboKill>(4);
    // Both listeners of an id finish before the next post begins, and the second negates its
    // value, so the order of calls can be read from the signs. The float event posted in between
    // reaches neither.
    EXPECT_THAT(combos, ElementsAre(3, -3, 4, -4));
    EXPECT_THAT(delays, ElementsAre(0.5f));
}

TEST_F(EventDispatcherTest, ChangesDuringAPostAffectOnlyLaterPosts) {
    Listener& a = MakeListener();
    std::vector<std::string> calls;
    // Captured by reference, since the first callback is registered before the id it will remove
    // is known.
    int second = 0;
    framework::RegisterListener<EventID::UseGrenade>(a, [&] {
        calls.push_back("first");
        // Guarded so that the addition happens in the first post alone. Unguarded, the second post
        // would register another callback.
        if (calls.size() == 1)
            framework::RegisterListener<EventID::UseGrenade>(a, [&] { calls.push_back("added"); });
        bus().RemoveListener(EventID::UseGrenade, second);
    });
    second =
        framework::RegisterListener<EventID::UseGrenade>(a, [&] { calls.push_back("removed"); });
    framework::PostEvent<EventID::UseGrenade>();
    // The added callback waits for the next post, but the removal counts at once: "removed" has
    // not had its turn yet and is skipped even in this post.
    EXPECT_THAT(calls, ElementsAre("first"));
    framework::PostEvent<EventID::UseGrenade>();
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST_F(EventDispatcherTest, ClearingDuringAPostIsSafe) {
    Listener& a = MakeListener();
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        framework::RegisterListener<EventID::GameEnd>(a, [&](bool) {
            // The first callback empties the bus while it is itself being called, so the
            // dispatcher must neither go on to the other two nor lose the callback it is running.
            ++calls;
            bus().ClearAllListener();
        });
    framework::PostEvent<EventID::GameEnd>(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus().ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, DestroyedOwnersAreNeverCalledAndArePruned) {
    Listener& gone = MakeListener();
    Listener& kept = MakeListener();
    int goneCalls = 0, keptCalls = 0;
    framework::RegisterListener<EventID::FinishStage>(gone, [&](float) { ++goneCalls; });
    framework::RegisterListener<EventID::ClearZone>(kept, [&](int) { ++keptCalls; });
    scene().Destroy(gone.gameObject());
    // The frame lets the destruction take effect before the posts.
    Frames(1);
    framework::PostEvent<EventID::FinishStage>(0.5f);
    framework::PostEvent<EventID::ClearZone>(1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(keptCalls, 1);
    // The surviving listener uses another id, which shows that pruning the dead owner leaves other
    // registrations alone.
    EXPECT_EQ(bus().ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, EachSceneStartsWithAnEmptyBus) {
    engine.Scenes().Register("Menu", [](Scene&) {});
    Listener& a = MakeListener();
    framework::RegisterListener<EventID::NewDay>(a, [] {});
    EXPECT_EQ(bus().ListenerCount(), 1);
    engine.Scenes().LoadScene("Menu");
    // The load is carried out by the next frame. The bus() call after it then yields the one
    // belonging to the new scene, compared by address below.
    Frames(1);
    EXPECT_EQ(bus().ListenerCount(), 0);
    EXPECT_EQ(&bus().scene(), &engine.ActiveScene());
}

}  // namespace
