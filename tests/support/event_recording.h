#pragma once

#include "framework/event_dispatcher.h"

namespace testing_support {

// Registers one listener per id, in order, each calling `fn(id)` for an event without payload or
// `fn(id, payload)` with the id's declared payload. A null owner lives as long as the bus.
template <framework::EventID... Ids, class Fn>
void ListenToEach(const engine::Object* owner, Fn fn) {
    (framework::EventDispatcher::GetOrCreate().RegisterListener<Ids>(
         owner, [fn](const auto&... payload) mutable { fn(Ids, payload...); }),
     ...);
}

}  // namespace testing_support
