/*
 * Gives engine-backed tests a way to collect the amounts posted with one resource event.
 */
#include "data/data_test_fixture.h"

#include "support/event_recording.h"

namespace data_test {

std::shared_ptr<std::vector<int32_t>> DataEngineTest::Listen(framework::EventID id) {
    auto payloads = std::make_shared<std::vector<int32_t>>();
    using framework::EventID;
    // Event ids are template arguments here, while id is known only at run time, so all ten are
    // subscribed and filtered. The handler's copy of the pointer keeps the vector alive.
    testing_support::ListenToEach<
        EventID::ReceiveCoin, EventID::ReceiveGem, EventID::ReceiveStamina, EventID::ReceiveMedal,
        EventID::ConsumeCoin, EventID::ConsumeGem, EventID::ConsumeStamina, EventID::ConsumeMedal,
        EventID::ReceiveExp, EventID::LevelUp>(nullptr,
                                               [payloads, id](EventID posted, int32_t amount) {
                                                   if (posted == id) payloads->push_back(amount);
                                               });
    return payloads;
}

}  // namespace data_test
