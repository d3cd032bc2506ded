// Every picture the game names is shipped and valid: the literal picture paths of the code, the
// picture families of the code (a folder or prefix plus an id) filled with the ids the tables
// and the content give, and the pictures the stage maps name. A picture family that appears in
// the code without its ids here fails the test, so the list cannot fall behind the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "data/game_enums.h"
#include "data/game_resources_utils.h"
#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/render/art_library.h"
#include "engine/util/enum_names.h"
#include "framework/static_value.h"
#include "online_common/profile_rules.h"

namespace {

namespace fs = std::filesystem;
namespace sv = framework::StaticValue;

const fs::path kSource(BRINDLE_SOURCE_DIR);
const fs::path kResources = kSource / "resources";

// A file that is missing or malformed is reported with its name and the parser's error, but the
// test goes on with a null value.
engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = engine::ParseJson(text.str(), &error);
    EXPECT_TRUE(json) << file << ": " << error;
    return json.value_or(engine::Json());
}

engine::Json Table(const std::string& path) {
    return ReadJson(kResources / (path + ".json"));
}

// The keys of a table stored as an object by id ("0", "1", ...).
std::vector<std::string> Keys(const engine::Json& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.items()) keys.push_back(key);
    return keys;
}

// One field of every record of a table stored as an array.
std::vector<std::string> Field(const engine::Json& table, const char* field) {
    // Strings are taken as they are and other values through dump(), so the number 3 becomes "3".
    // Dumping a string would add quotes and spoil the path. A record without the field throws.
    std::vector<std::string> values;
    for (const auto& record : table)
        values.push_back(record.at(field).is_string() ? record.at(field).get<std::string>()
                                                      : record.at(field).dump());
    return values;
}

// The ids of the content files "<folder>/<prefix><id>.json".
std::vector<std::string> FileIds(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // For example "enemy_12.json" has the stem "enemy_12", and removing the prefix "enemy_"
        // leaves "12".
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind(prefix, 0) == 0)
            ids.push_back(stem.substr(prefix.size()));
    }
    return ids;
}

// Every string literal of the game's code that names a picture.
std::set<std::string> PictureLiterals() {
    // A set, because the same path may be written in several places and needs checking once.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        // Walks the text from one opening quote to the next without parsing C++.
        for (size_t quote = code.find('"'); quote != std::string::npos;
             quote = code.find('"', quote + 1)) {
            // Stopping at a line end as well keeps a lone quote, such as one in a comment, from
            // swallowing the lines after it.
            const size_t close = code.find_first_of("\"\n", quote + 1);
            if (close == std::string::npos) break;
            const std::string path = code.substr(quote + 1, close - quote - 1);
            // Moves to the closing mark so that the loop's next search starts behind it. Otherwise
            // the closing quote would be taken for the opening of another literal.
            quote = close;
            if (path.rfind("Art/", 0) != 0 && path.rfind("Sprites/", 0) != 0) continue;
            // Paths written out in comments for the reader ("Sprites/Enemy Icon/{id}").
            if (path.find_first_of("{…") != std::string::npos || path == "Art/") continue;
            found.insert(path);
        }
    }
    return found;
}

// A path that ends in '/' or '_' is completed with an id at run time, as "Art/Menu/box_" is. The
// path must not be empty, which PictureLiterals() ensures by keeping only paths with a known
// prefix.
bool IsFamily(const std::string& path) {
    return path.back() == '/' || path.back() == '_';
}

class PictureContentTest : public ::testing::Test {
  protected:
    // Unlike a test with its own drawings, this one loads from the real resource folder. The
    // static caches are emptied so that no sprite of another test's engine answers a lookup.
    PictureContentTest() : engine(engine::EngineConfig{true, 1, 8}) {
        art = &engine.AddModule<engine::ArtLibrary>(kResources);
        GameResourcesUtils::ClearCaches();
    }
    ~PictureContentTest() override { GameResourcesUtils::ClearCaches(); }

    engine::Engine engine;
    engine::ArtLibrary* art = nullptr;
};

TEST_F(PictureContentTest, EveryPictureTheCodeOrTheContentNamesIsShipped) {
    // Each family of the code with the ids it is used with.
    std::vector<std::string> bosses;
    // Relies on the boss ids being consecutive between these two constants. A boss numbered
    // outside them would not be checked until the range is widened.
    for (int id = sv::ID_BOSS_MEGATRON; id <= sv::ID_BOSS_MONKEY; ++id)
        bosses.push_back(std::to_string(id));
    // Ordinary enemies take their ids from the content files, so a new enemy file needs its icon
    // without a change here.
    std::vector<std::string> enemies = FileIds(kResources / "Enemy", "enemy_");
    enemies.insert(enemies.end(), bosses.begin(), bosses.end());
    std::vector<std::string> rewardIcons;
    // Reward types without an icon name give nullopt and are left out; the end of the test checks
    // that they give no image either.
    for (const auto& [type, name] : engine::EnumNames<RewardType>::items)
        if (const auto icon = GameResourcesUtils::RewardIconName(type))
            rewardIcons.push_back(*icon);
    std::vector<std::string> boosters;
    // None is the absence of a booster and needs no icon.
    for (const auto& [type, name] : engine::EnumNames<BoosterType>::items)
        if (type != BoosterType::None) boosters.push_back(std::to_string(static_cast<int>(type)));
    std::vector<std::string> controlIcons;
    const engine::Json layout = Table("Input/on_screen_controls");
    for (const auto& button : layout.at("buttons"))
        controlIcons.push_back(button.at("button").get<std::string>());
    const auto skills = Field(Table("JSON/Static Data/static_rambo_skill_data"), "id");
    std::vector<std::string> boxLooks, maps;
    // Three boxes with three looks give nine names, from "0_normal" to "2_opened".
    for (int box = 0; box < 3; ++box)
        for (const char* look : {"normal", "ready", "opened"})
            boxLooks.push_back(std::to_string(box) + "_" + look);
    // Map pictures are numbered from 1, while the avatars below start at 0.
    for (int map = 1; map <= kMapTypeCount; ++map) maps.push_back(std::to_string(map));
    std::vector<std::string> avatars;
    for (int id = 0; id < online_common::kBuiltInAvatarCount; ++id)
        avatars.push_back(std::to_string(id));
    // Each key must equal the text of the literal in the code, character for character, because
    // the scan result is looked up here. The ids come from the tables where possible, so a new
    // table row extends the check by itself.
    const std::map<std::string, std::vector<std::string>> families = {
        {sv::PATH_SPRITE_GUN, Keys(Table("JSON/Static Data/static_gun_data"))},
        {sv::PATH_SPRITE_GRENADE, Keys(Table("JSON/Static Data/static_grenade_data"))},
        {sv::PATH_SPRITE_MELEE_WEAPON, Keys(Table("JSON/Static Data/static_melee_weapon_data"))},
        {sv::PATH_SPRITE_ENEMY_ICON, enemies},
        {"Sprites/Reward Icon/", rewardIcons},
        {sv::PATH_SPRITE_RANK_ICON, Field(Table("JSON/Static Data/static_rank_data"), "level")},
        {sv::PATH_SPRITE_TOURNAMENT_RANK_ICON,
         Field(Table("JSON/Tournament Data/tournament_rank_data"), "rankIndex")},
        {sv::PATH_SPRITE_SKILL_LOCK, skills},
        {sv::PATH_SPRITE_SKILL_UNLOCK, skills},
        {sv::PATH_SPRITE_BOOSTER_ICON, boosters},
        {"Art/Hud/icon_", controlIcons},
        {"Art/Menu/box_", boxLooks},
        {"Art/Menu/map_", maps},
        {"Sprites/Avatar/", avatars},
    };

    std::vector<std::string> pictures;
    for (const std::string& path : PictureLiterals()) {
        if (!IsFamily(path)) {
            pictures.push_back(path);
            continue;
        }
        const auto family = families.find(path);
        if (family == families.end()) {
            // Reported without stopping, so one run names every family that lacks ids.
            ADD_FAILURE() << "the code names the picture family \"" << path
                          << "\": give its ids to this test";
            continue;
        }
        // With no ids the loop below would add nothing and the family would pass unchecked, for
        // instance after a table was emptied.
        EXPECT_FALSE(family->second.empty()) << path;
        // Joins family and id, so "Art/Menu/box_" and "0_ready" give "Art/Menu/box_0_ready".
        for (const std::string& id : family->second) pictures.push_back(path + id);
    }
    // The pictures the stage maps place.
    for (const auto& entry : fs::directory_iterator(kResources / "Map")) {
        if (entry.path().extension() != ".tmj") continue;
        // A std::function because the lambda calls itself, which it does through the captured
        // reference. It picks the value of each object named "art", at whatever depth the map
        // holds it.
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& node) {
            if (node.is_object() && node.value("name", "") == "art" && node.contains("value"))
                pictures.push_back(node.at("value").get<std::string>());
            // Covers arrays and objects alike; iterating an object visits its values. Scalars end
            // the recursion.
            if (node.is_structured())
                for (const auto& child : node) walk(child);
        };
        walk(ReadJson(entry.path()));
    }

    // EXPECT keeps going after a failure, so all missing pictures are listed in one run.
    for (const std::string& picture : pictures)
        EXPECT_NE(art->Load(picture), nullptr) << "missing or invalid picture \"" << picture << '"';
    // The lookups the screens use find them as well.
    for (const auto& [type, name] : engine::EnumNames<RewardType>::items)
        EXPECT_EQ(GameResourcesUtils::GetRewardImage(type) != nullptr,
                  GameResourcesUtils::RewardIconName(type).has_value())
            << static_cast<int>(type);
    // Goes through the variant lookup with variant 0, which may fall back to the picture of the
    // plain id.
    EXPECT_NE(GameResourcesUtils::GetEnemyImage(sv::ID_BOSS_MONKEY, 0), nullptr);
}

}  // namespace
