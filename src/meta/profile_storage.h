#pragma once

#include <filesystem>
#include <string_view>

#include "engine/storage/prefs_store.h"

// The preferences store of the run and the profile built on it. The first scene opens it; it
// lives until the process ends (or Close(), between tests).
class ProfileStorage {
  public:
    // Resolves the data directory (the --data-dir value, else BRINDLE_DATA_DIR, else the
    // platform's folder), opens prefs.db there and builds the profile with the build's
    // password and salt. A store that cannot be opened leaves the game running without saving
    // (logged). Later calls: nothing. False when nothing could be opened.
    static bool Open(std::string_view dataDirOption);
    // Null before Open.
    static engine::PrefsStore* Store();
    static void Close();

    // Reset progress: removes every key of the store, then builds the profile again (every key
    // at its default) and every player record from its new-player template, and flushes. The
    // static tables stay.
    static void ResetProgress();
    // The profile's sound and music volumes to the sound manager.
    static void ApplyVolumes();
};
