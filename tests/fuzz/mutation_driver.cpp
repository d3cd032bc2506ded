// The seeded mutation driver: runs a fuzz target over its corpus and then over a bounded number of
// mutated inputs, the same ones for the same seed, so a failure is replayed by running again.
//
//   fuzz_driver TARGET CORPUS_DIR [--runs N] [--seed S]
//   fuzz_driver TARGET --replay FILE...
//
// With BRINDLE_FUZZ_SAVE=FILE set, every input is written to FILE before it runs: after a crash,
// FILE holds the input that caused it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values that readers of numbers and types get wrong: limits, non-finite spellings, wrong types.
constexpr std::array<std::string_view, 22> kTokens = {"null",
                                                      "true",
                                                      "\"left\"",
                                                      "[]",
                                                      "{}",
                                                      "0",
                                                      "-1",
                                                      "0.5",
                                                      "1e308",
                                                      "-1e308",
                                                      "1e38",
                                                      "1e-40",
                                                      "-0",
                                                      "1e999",
                                                      "2147483647",
                                                      "-2147483648",
                                                      "2147483648",
                                                      "4294967296",
                                                      "9223372036854775807",
                                                      "\"\"",
                                                      "[1,2,3]",
                                                      "{\"x\":1}"};

class Mutator {
  public:
    explicit Mutator(uint64_t seed) : random_(seed) {}

    std::string Mutate(const std::vector<std::string>& corpus) {
        std::string s = corpus[Below(corpus.size())];
        const size_t steps = 1 + Below(4);
        for (size_t i = 0; i < steps; ++i) Step(s, corpus);
        return s;
    }

  private:
    size_t Below(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_);
    }

    // Where a JSON value starts: after ':' , ',' or '[' (skipping spaces), or any position.
    size_t ValueStart(const std::string& s) {
        std::vector<size_t> starts;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] == ':' || s[i] == '[' || (s[i] == ',' && i + 1 < s.size())) {
                size_t j = i + 1;
                while (j < s.size() && s[j] == ' ') ++j;
                starts.push_back(j);
            }
        return starts.empty() ? Below(s.size() + 1) : starts[Below(starts.size())];
    }
    // The end of a scalar value starting at `at` (a number, a word or a string).
    static size_t ValueEnd(const std::string& s, size_t at) {
        if (at < s.size() && s[at] == '"') {
            size_t j = at + 1;
            while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
            return std::min(j + 1, s.size());
        }
        size_t j = at;
        while (j < s.size() && std::strchr(",}] \n\r\t", s[j]) == nullptr) ++j;
        return j;
    }

    void Step(std::string& s, const std::vector<std::string>& corpus) {
        switch (Below(8)) {
            case 0:
            case 1:
            case 2: {  // replace a value by a troublesome one
                const size_t at = std::min(ValueStart(s), s.size());
                const size_t end = ValueEnd(s, at);
                s.replace(at, end - at, kTokens[Below(kTokens.size())]);
                break;
            }
            case 3:  // flip a bit
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                break;
            case 4: {  // delete a range
                if (s.empty()) break;
                const size_t at = Below(s.size());
                s.erase(at, 1 + Below(std::min<size_t>(16, s.size() - at)));
                break;
            }
            case 5: {  // duplicate a range
                if (s.empty()) break;
                const size_t at = Below(s.size());
                const std::string piece = s.substr(at, 1 + Below(64));
                s.insert(Below(s.size() + 1), piece);
                break;
            }
            case 6: {  // splice in a piece of another input
                const std::string& other = corpus[Below(corpus.size())];
                if (other.empty()) break;
                const size_t from = Below(other.size());
                s.insert(Below(s.size() + 1), other.substr(from, 1 + Below(128)));
                break;
            }
            default:  // insert random bytes
                for (size_t n = 1 + Below(4); n > 0; --n)
                    s.insert(Below(s.size() + 1), 1, static_cast<char>(Below(256)));
                break;
        }
    }

    std::mt19937_64 random_;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: fuzz_driver TARGET CORPUS_DIR [--runs N] [--seed S]\n"
                 "       fuzz_driver TARGET --replay FILE...\ntargets:\n");
    for (const fuzz::Target& t : fuzz::Targets())
        std::fprintf(stderr, "  %-9s %s\n", t.name, t.about);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const fuzz::Target* target = fuzz::FindTarget(argv[1]);
    if (!target) return Usage();
    const char* save = std::getenv("BRINDLE_FUZZ_SAVE");
    const auto run = [&](const std::string& input) {
        if (save) std::ofstream(save, std::ios::binary | std::ios::trunc) << input;
        target->run(input);
    };

    if (std::string_view(argv[2]) == "--replay") {
        for (int i = 3; i < argc; ++i) run(ReadFile(argv[i]));
        std::printf("%s: replayed %d inputs\n", target->name, argc - 3);
        return 0;
    }

    long runs = 1000;
    uint64_t seed = 1;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--runs")
            runs = std::strtol(argv[i + 1], nullptr, 10);
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            return Usage();
    }

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order everywhere, for the same mutations
    std::vector<std::string> corpus;
    for (const auto& file : files) corpus.push_back(ReadFile(file));
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: the corpus %s is empty\n", target->name, argv[2]);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    for (const std::string& input : corpus) run(input);
    Mutator mutator(seed);
    for (long i = 0; i < runs; ++i) run(mutator.Mutate(corpus));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu corpus inputs and %ld mutations (seed %llu) in %.1f s\n", target->name,
                corpus.size(), runs, static_cast<unsigned long long>(seed), seconds);
    return 0;
}
