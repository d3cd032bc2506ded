#pragma once

#include <spdlog/spdlog.h>
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "framework/event_id.h"
#include "framework/singleton.h"

namespace framework {

using EventCallback = std::function<void(engine::Component* sender, const std::any& payload)>;

// The per-scene event bus. Listeners are called at once, in registration order, on the main
// thread. Each callback is registered with its owner; callbacks of destroyed owners are never
// called and are pruned. The bus is discarded with its scene.
class EventDispatcher : public Singleton<EventDispatcher> {
  public:
    static constexpr const char* kSingletonName = "Singleton EventDispatcher";

    // Returns a token that RemoveListener takes. Registering twice calls twice.
    int RegisterListener(EventID id, const engine::Object* owner, EventCallback callback);
    // Calls the listeners registered before the post began, by index: callbacks added during the
    // post wait for the next one, removed ones are skipped.
    void PostEvent(EventID id, engine::Component* sender, const std::any& payload = {});
    void RemoveListener(EventID id, int token);
    // Drops callbacks whose owner has been destroyed, and lists left empty.
    void RemoveRedundancies();
    void ClearAllListener();
    // Number of events that have callbacks.
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    struct Listener {
        int token;
        std::shared_ptr<engine::ObjectLink> owner;  // null: no owner (lives as long as the bus)
        EventCallback callback;
        bool removed = false;
    };
    std::map<EventID, std::vector<std::shared_ptr<Listener>>> listeners_;
    int nextToken_ = 1;
    int posting_ = 0;
};

// Reads a payload of the expected type; a missing or mistyped payload logs and gives null, so a
// listener never crashes on a poster's mistake.
template <class T>
const T* PayloadAs(const std::any& payload, EventID id) {
    const T* value = std::any_cast<T>(&payload);
    if (!value) spdlog::warn("event {} carried an unexpected payload type", static_cast<int>(id));
    return value;
}

// The component forms: the component is the owner and the sender.
int RegisterListener(engine::Component& owner, EventID id, EventCallback callback);
// Typed form: the callback receives the payload as T (skipped when it is not a T).
template <class T>
int RegisterListener(engine::Component& owner, EventID id, std::function<void(const T&)> fn) {
    return RegisterListener(owner, id,
                            [id, fn = std::move(fn)](engine::Component*, const std::any& p) {
                                if (const T* v = PayloadAs<T>(p, id)) fn(*v);
                            });
}
void PostEvent(engine::Component& sender, EventID id, const std::any& payload = {});

}  // namespace framework
