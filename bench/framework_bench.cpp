// Cost of the shared framework services: posting on the event bus and building the profile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "build_settings.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "framework/event_dispatcher.h"

namespace {

// Measures two unrelated costs. The posting benchmark registers its callbacks on a single
// Listener, a component with no behaviour that only serves as their owner, so one iteration covers
// the delivery of one event to the whole list. The profile benchmark fills a temporary store
// before timing, then each iteration opens that store, runs Init, reads the user profile and shuts
// down again.
struct Listener : engine::Component {};

void BM_PostToListeners(benchmark::State& state) {
    engine::Engine e;
    auto& owner = e.ActiveScene().CreateObject("l").AddComponent<Listener>();
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i)
        framework::RegisterListener<framework::EventID::GetComboKill>(owner,
                                                                      [&calls](int) { ++calls; });
    for (auto _ : state) framework::PostEvent<framework::EventID::GetComboKill>(7);
    benchmark::DoNotOptimize(calls);
    // An item is one delivery, not one post: 1,000 iterations with 100 listeners count as 100,000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostToListeners)->Arg(100);

// Start-up: every profile key read from an existing store, decrypted and checked.
void BM_BuildProfile(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temp dir");
    {
        // The inner scope destroys this store before the timed loop opens the same directory.
        engine::PrefsStore store;
        store.Open(pattern);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        ProfileManager::SaveAll();
        ProfileManager::Shutdown();
    }
    for (auto _ : state) {
        engine::PrefsStore store;
        store.Open(pattern);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        benchmark::DoNotOptimize(ProfileManager::UserProfile());
        // Shutdown comes while the store given to Init still exists; the store is destroyed right
        // after.
        ProfileManager::Shutdown();
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_BuildProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
