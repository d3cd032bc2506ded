// Cost of saving one player record: encrypt and hash the record text, set its key, flush the
// preferences store (one durable SQLite transaction).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/sdk/profile_data.h"

namespace {

using namespace Brindle::Sdk::PrefsHelper;

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A record text of the given size that changes every iteration, as a real save does.
void BM_RecordSave(benchmark::State& state) {
    TempDir dir;
    engine::PrefsStore store;
    if (!store.Open(dir.path).ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const DataEncryption encryption("abc", "Vx3Kp9Rb");
    StringProfileData record("player_gun_data", "", ProfileContext{encryption, store}, true);
    std::string text(static_cast<size_t>(state.range(0)), 'x');
    size_t n = 0;
    for (auto _ : state) {
        text[n++ % text.size()] ^= 1;
        record.Set(text);
        if (!store.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RecordSave)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

// The same without the flush: the encryption and hashing part alone.
void BM_RecordEncrypt(benchmark::State& state) {
    const DataEncryption encryption("abc", "Vx3Kp9Rb");
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(encryption.Encrypt(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RecordEncrypt)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
