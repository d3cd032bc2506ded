// The rooms role's chat relay on this machine (127.0.0.1 only): one line sent by one player and
// delivered to every connected player, with 8 and 64 players on the channel.
//   build/<preset>/bench/realtime_bench
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/rooms_ticket.h"
#include "core/service_app.h"
#include "core/service_keys.h"
#include "core/service_tables.h"
#include "online_common/realtime_wire.h"

namespace {

namespace rt = online_common::realtime;

// Runs the service inside the benchmark process on a temporary directory, with ENet clients that
// are all polled from the benchmark's thread. Each client connects, presents a signed ticket as
// its hello and waits for a welcome, all before timing starts. After that an iteration is one line
// sent by the first player, followed by polling until each player has counted it. The counters in
// Player carry the progress from Pump to these waiting loops.
std::filesystem::path FreshDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the string holds the real path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// One player's connection, polled by the benchmark's thread.
struct Player {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool welcomed = false;
    int lines = 0;

    Player(int port) {
        // No address makes this a client-only host; it has one peer slot, and the two zeros leave
        // bandwidth unlimited.
        host = enet_host_create(nullptr, 1, rt::kChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        // This only starts the handshake. It completes while Pump services the host, so nothing is
        // sent before the connect event.
        peer = enet_host_connect(host, &address, rt::kChannelCount, 0);
    }
    ~Player() {
        // Disconnects at once, without waiting for an event, and must precede the destruction of
        // the host, which owns the peer.
        enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host);
    }
    void Send(const rt::Message& message, rt::Channel channel) {
        const auto bytes = rt::Encode(message);
        // The packet copies the bytes, so the local buffer may go once this returns.
        enet_peer_send(peer, channel,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        // Sends now; otherwise the line would wait for the next Pump and that delay would enter
        // the measurement.
        enet_host_flush(host);
    }
    // Handles what has arrived; `hello` is sent once connected.
    void Pump(const std::string& hello) {
        ENetEvent event;
        // A zero timeout never blocks, so one thread can go round all the players; the loop ends
        // when no event is left.
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) Send(rt::Hello{hello}, rt::kControlChannel);
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const auto m = rt::Decode(event.packet->data, event.packet->dataLength);
            // A message that fails to decode changes neither field, and once set, welcomed stays
            // set.
            welcomed |= m && std::holds_alternative<rt::Welcome>(*m);
            lines += m && std::holds_alternative<rt::ChatLine>(*m);
            enet_packet_destroy(event.packet);
        }
    }
};

void BM_ChatRelay(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    enet_initialize();
    const int count = static_cast<int>(state.range(0));
    const auto dir = FreshDir();
    services::ServiceOptions options;
    options.httpPort = 0;
    options.runApi = false;
    options.runWorker = false;
    options.dataDir = dir;
    options.contentDir = services::ServiceTables::DefaultContentDir();
    options.roomsLimits.peersPerAddress = count;
    options.roomsLimits.chatLines = 1 << 30;  // the rate limit is not what is measured
    auto app = std::make_unique<services::ServiceApp>(options);
    std::string error;
    if (!app->Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto keys = services::ServiceKeys::LoadOrCreate(dir);
    // Tickets last 60 seconds, well beyond the 10 seconds allowed for the welcomes below.
    const std::int64_t expires = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count() +
                                 60;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> tickets;
    for (int i = 0; i < count; ++i) {
        players.push_back(std::make_unique<Player>(app->RoomsPort()));
        tickets.push_back(services::SignTicket(
            keys.TicketKey(),
            {i + 1, "Player " + std::to_string(i), 0, expires, services::NewTicketNonce()}));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Every pass pumps all the players, even after one is found not ready, because each handshake
    // advances only when its own host is serviced.
    for (bool all = false; !all;) {
        all = true;
        for (int i = 0; i < count; ++i) {
            players[i]->Pump(tickets[i]);
            all = all && players[i]->welcomed;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            state.SkipWithError("players were not welcomed in time");
            return;
        }
    }
    // Runs on across iterations, as Player::lines does: in the third iteration each player must
    // have counted 3 lines. The sender is included, so it waits for its own line too.
    int sent = 0;
    for (auto _ : state) {
        players[0]->Send(rt::ChatSend{"a line of chat of a usual length"}, rt::kChatChannel);
        ++sent;
        for (bool all = false; !all;) {
            all = true;
            for (auto& p : players) {
                p->Pump({});
                all = all && p->lines >= sent;
            }
        }
    }
    // With 8 players, 2,000 iterations make 16,000 deliveries, divided by the elapsed time.
    state.counters["deliveries/s"] =
        benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    // The clients leave while the service still runs, and the directory goes only after the
    // service has stopped.
    players.clear();
    app->Stop();
    std::filesystem::remove_all(dir);
}
// Wall time is used because the relay works outside this thread, whose CPU time would miss it.
BENCHMARK(BM_ChatRelay)
    ->Arg(8)
    ->Arg(64)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
