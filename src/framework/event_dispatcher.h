#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "framework/event_payload.h"
#include "framework/singleton.h"

namespace framework {

namespace event_detail {

// The parameter of a function pointer or call operator that takes exactly one.
template <class Call>
struct CallParameter {};
template <class R, class A>
struct CallParameter<R (*)(A)> {
    using type = A;
};
template <class C, class R, class A>
struct CallParameter<R (C::*)(A) const> {
    using type = A;
};
template <class C, class R, class A>
struct CallParameter<R (C::*)(A)> {
    using type = A;
};

template <class Call, class T>
concept TakesExactly = std::same_as<std::remove_cvref_t<typename CallParameter<Call>::type>, T>;

// True unless the callable's one parameter is a type the payload would only convert to. Generic
// callables (a lambda taking `auto`) have no such parameter and pass.
template <class Fn, class T>
concept TakesNoConversionOf = (std::is_pointer_v<Fn> && TakesExactly<Fn, T>) ||
                              (!std::is_pointer_v<Fn> && (!requires {
                                  &Fn::operator();
                              } || TakesExactly<decltype(&Fn::operator()), T>));

}  // namespace event_detail

// A callable that can listen to event `Id`: one taking the declared payload (by value or const
// reference, not a type it merely converts to), or nothing for an event without payload.
// Generic lambdas are accepted and receive the declared type.
template <class Fn, EventID Id>
concept EventListenerFor =
    (std::is_void_v<EventPayloadType<Id>> && std::invocable<Fn&>) ||
    (!std::is_void_v<EventPayloadType<Id>> && std::invocable<Fn&, const EventPayloadType<Id>&> &&
     event_detail::TakesNoConversionOf<std::decay_t<Fn>, EventPayloadType<Id>>);

// The per-scene event bus. Listeners are called at once, in registration order, on the main
// thread. Each callback is registered with its owner; callbacks of destroyed owners are never
// called and are pruned. The bus is discarded with its scene.
class EventDispatcher : public Singleton<EventDispatcher> {
  public:
    static constexpr const char* kSingletonName = "Singleton EventDispatcher";

    // Returns a token that RemoveListener takes. Registering twice calls twice. A null owner
    // lives as long as the bus.
    template <EventID Id, class Fn>
    requires EventListenerFor<Fn, Id>
    int RegisterListener(const engine::Object* owner, Fn&& fn) {
        using T = EventPayloadType<Id>;
        if constexpr (std::is_void_v<T>)
            return Add(Id, owner, [fn = std::forward<Fn>(fn)](const void*) mutable { fn(); });
        else
            return Add(Id, owner, [fn = std::forward<Fn>(fn)](const void* payload) mutable {
                fn(*static_cast<const T*>(payload));
            });
    }
    // Calls the listeners registered before the post began, by index: callbacks added during the
    // post wait for the next one, removed ones are skipped.
    template <EventID Id>
    requires std::is_void_v<EventPayloadType<Id>>
    void PostEvent() { Post(Id, nullptr); }
    template <EventID Id, class T>
    requires std::same_as<T, EventPayloadType<Id>>
    void PostEvent(const T& payload) { Post(Id, &payload); }
    void RemoveListener(EventID id, int token);
    // Drops callbacks whose owner has been destroyed, and lists left empty.
    void RemoveRedundancies();
    void ClearAllListener();
    // Number of events that have callbacks.
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    // Only the typed members above reach these, so a payload is always of its id's type.
    using ErasedCallback = std::function<void(const void* payload)>;
    int Add(EventID id, const engine::Object* owner, ErasedCallback callback);
    void Post(EventID id, const void* payload);

    struct Listener {
        int token;
        std::shared_ptr<engine::ObjectLink> owner;  // null: no owner (lives as long as the bus)
        ErasedCallback callback;
        bool removed = false;
    };
    std::map<EventID, std::vector<std::shared_ptr<Listener>>> listeners_;
    int nextToken_ = 1;
    int posting_ = 0;
};

// The forms on the active scene's bus. The component owns the listener; a scene's bus is made
// by its first listener, and a post in a scene without one reaches nobody.
template <EventID Id, class Fn>
requires EventListenerFor<Fn, Id>
int RegisterListener(engine::Component& owner, Fn&& fn) {
    return EventDispatcher::GetOrCreate().RegisterListener<Id>(&owner, std::forward<Fn>(fn));
}
template <EventID Id>
requires std::is_void_v<EventPayloadType<Id>>
void PostEvent() {
    if (EventDispatcher* bus = EventDispatcher::TryInstance()) bus->PostEvent<Id>();
}
template <EventID Id, class T>
requires std::same_as<T, EventPayloadType<Id>>
void PostEvent(const T& payload) {
    if (EventDispatcher* bus = EventDispatcher::TryInstance()) bus->PostEvent<Id>(payload);
}

}  // namespace framework
