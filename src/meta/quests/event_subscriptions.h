#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "framework/event_dispatcher.h"

// The listeners one object holds on the active scene's bus. Dropping them takes them off that
// bus at once (a destroyed object's callbacks would otherwise live until the end of the frame);
// tokens of a bus that has gone with its scene are simply forgotten.
class EventSubscriptions {
  public:
    template <framework::EventID Id, class Fn>
    void Listen(engine::Component& owner, Fn&& fn) {
        auto& bus = framework::EventDispatcher::GetOrCreate();
        if (bus_.Get() != &bus) {
            tokens_.clear();
            bus_ = engine::Ref<framework::EventDispatcher>(bus);
        }
        tokens_.emplace_back(Id, bus.RegisterListener<Id>(&owner, std::forward<Fn>(fn)));
    }
    void Clear() {
        if (framework::EventDispatcher* bus = bus_.Get())
            for (const auto& [id, token] : tokens_) bus->RemoveListener(id, token);
        tokens_.clear();
        bus_.Reset();
    }

  private:
    engine::Ref<framework::EventDispatcher> bus_;
    std::vector<std::pair<framework::EventID, int>> tokens_;
};
