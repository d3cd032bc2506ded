#include "data/data_test_fixture.h"

#include "framework/event_dispatcher.h"

namespace data_test {

std::shared_ptr<std::vector<int32_t>> DataEngineTest::Listen(framework::EventID id) {
    auto payloads = std::make_shared<std::vector<int32_t>>();
    framework::EventDispatcher::GetOrCreate().RegisterListener(
        id, nullptr, [payloads, id](engine::Component*, const std::any& payload) {
            if (const auto* v = framework::PayloadAs<int32_t>(payload, id)) payloads->push_back(*v);
        });
    return payloads;
}

}  // namespace data_test
