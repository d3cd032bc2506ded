#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sfxgen/recipe.h"
#include "sfxgen/sound_renderer.h"

namespace sfxgen {

inline constexpr const char* kIndexFile = "index.json";

// File name → exact bytes: one "<name>.wav" per sound and the index.
using FileSet = std::map<std::string, std::vector<uint8_t>>;

// Renders every sound of the book, spread over `threads` workers (0: one per core). The result
// is in recipe order and does not depend on the number of threads.
std::vector<RenderedSound> RenderAll(const RecipeBook& book, unsigned threads = 0);

// The index lists, in recipe order, each sound's name, kind, loop flag, length in seconds,
// frame count and file.
std::vector<uint8_t> BuildIndex(const std::vector<RenderedSound>& sounds, int sampleRate);
FileSet BuildFiles(const std::vector<RenderedSound>& sounds, int sampleRate);

struct CheckReport {
    std::vector<std::string> missing;  // expected, not in the folder
    std::vector<std::string> stale;    // in the folder with other bytes
    std::vector<std::string> extra;    // in the folder, not produced by the recipes
    bool Clean() const { return missing.empty() && stale.empty() && extra.empty(); }
};
CheckReport CheckFolder(const FileSet& expected, const std::filesystem::path& folder);

// Writes the files whose bytes differ (creating the folder); returns the names written.
// With `prune`, also deletes .wav files of the folder that no recipe produces.
std::vector<std::string> WriteFolder(const FileSet& files, const std::filesystem::path& folder,
                                     bool prune, std::vector<std::string>* pruned);

struct SoundStats {
    double seconds = 0.0;
    double peakDb = -200.0;  // dBFS
    double rmsDb = -200.0;   // dBFS
    // Loops: the jump from the last sample back to the first, against the largest jump between
    // neighbours inside the clip (a seam click shows as a ratio well above 1).
    double seamJump = 0.0;
    double largestJump = 0.0;
};
SoundStats Analyse(const RenderedSound& sound);

}  // namespace sfxgen
