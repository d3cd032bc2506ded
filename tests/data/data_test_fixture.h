#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/json_resource.h"
#include "data/player/map_utils.h"
#include "data/player/record_feedback.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "engine/storage/prefs_store.h"
#include "support/scoped_temp_dir.h"

namespace data_test {

// Resources of the game data's fixture folder, tests/fixtures/data/<path>.json, with in-memory
// replacements a test can set per path. Records every path asked for.
class FixtureResources {
  public:
    std::optional<engine::Json> Load(std::string_view path) {
        requests.emplace_back(path);
        if (const auto it = overrides.find(std::string(path)); it != overrides.end())
            return it->second;
        std::ifstream in(std::string(BRINDLE_FIXTURES_DIR) + "/data/" + std::string(path) +
                         ".json");
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return engine::ParseJson(text.str());
    }
    int CountRequests(std::string_view path) const {
        int n = 0;
        for (const auto& r : requests) n += r == path;
        return n;
    }

    std::map<std::string, engine::Json> overrides;
    std::vector<std::string> requests;
};

// One installation of the game: a data directory with its store and profile, the fixture
// resources, and an empty GameData. Restart() quits and starts again as the player would.
class DataTest : public testing::Test {
  protected:
    DataTest() {
        SetJsonResourceLoader([this](std::string_view path) { return resources.Load(path); });
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        RecordFeedback::Clear();
        OpenProfile();
    }
    ~DataTest() override {
        RecordFeedback::Clear();
        GameData::Clear();
        MapUtils::ClearMapDataCache();
        ProfileManager::Shutdown();
        SetJsonResourceLoader(nullptr);
    }

    void OpenProfile() {
        ASSERT_TRUE(store.Open(dir.path()).ok);
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    }
    // Ends the process (nothing unsaved survives) and starts a new one, without loading data.
    void Restart() {
        ProfileManager::Shutdown();
        store.Close();
        GameData::Clear();
        OpenProfile();
    }
    // The "Login" scene's data step.
    void Boot() { BootDataLoader::Load(); }
    void RestartAndBoot() {
        Restart();
        Boot();
    }
    UserProfile& profile() { return *ProfileManager::UserProfile(); }
    // The record text stored under a profile key, as a JSON value.
    engine::Json Stored(ProfileKey key) {
        return engine::ParseJson((profile().*key).data()).value_or(engine::Json());
    }
    engine::Json Fixture(std::string_view path) {
        return FixtureResources().Load(path).value_or(engine::Json());
    }

    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
    FixtureResources resources;
};

// With a headless engine running, so that records post their events on a scene's bus.
class DataEngineTest : public DataTest {
  protected:
    ~DataEngineTest() override {
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
    }
    // Collects the amounts posted with one of the resource events.
    std::shared_ptr<std::vector<int32_t>> Listen(framework::EventID id);

    engine::Engine engine{engine::EngineConfig{true, 1234, 8}};
};

}  // namespace data_test
