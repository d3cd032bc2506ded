// The committed clips under resources/Sound are the output of the committed recipes, and they
// cover every sound the game plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "sfxgen/output.h"
#include "sfxgen/recipe.h"
#include "sound_test_support.h"

namespace sfxgen {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// An absolute root from the build, so the tests find the files whatever directory they are run
// from.
const fs::path kSource = BRINDLE_SOURCE_DIR;
// Built from kSource, so it must stay below it: globals in one source file are initialised in the
// order they are written.
const fs::path kSoundFolder = kSource / "resources" / "Sound";

// Names the game plays by name, with whether the clip must loop.
struct Required {
    // Both the key looked up in the index and the stem of the file name: "sfx_jump" must be stored
    // as "sfx_jump.wav".
    const char* name;
    // Compared with the index entry, and also picks which length limits apply to the clip.
    const char* kind;
    bool loop;
};
// The check runs one way only: each name here must be in the index, while an index entry absent
// from this table goes unnoticed. A sound newly played by the game needs a row here to be covered.
const Required kRequired[] = {
    {"music_menu", "music", true},
    {"music_map_1", "music", true},
    {"music_map_2", "music", true},
    {"music_map_3", "music", true},
    {"music_boss", "music", true},
    {"music_survival", "music", true},
    {"music_win", "music", true},
    {"music_lose", "music", true},
    {"music_arena_menu", "music", true},
    {"sfx_cartouche", "sfx", false},
    {"sfx_explosive", "sfx", false},
    {"sfx_bomb_whistle", "sfx", false},
    {"sfx_throw_grenade", "sfx", false},
    {"sfx_military_alarm", "sfx", false},
    {"sfx_warning", "sfx", false},
    {"sfx_door_open", "sfx", false},
    {"sfx_door_close", "sfx", false},
    {"sfx_trigger_water", "sfx", false},
    {"sfx_plane_move", "sfx", false},
    {"sfx_voice_victory", "sfx", false},
    {"sfx_voice_game_over", "sfx", false},
    {"sfx_text_typing", "sfx", false},
    {"sfx_get_reward", "sfx", false},
    {"sfx_purchase_success", "sfx", false},
    {"sfx_show_dialog", "sfx", false},
    {"sfx_upgrade_success", "sfx", false},
    {"sfx_show_daily_gift", "sfx", false},
    {"sfx_equip_weapon", "sfx", false},
    {"sfx_start_mission", "sfx", false},
    {"sfx_get_1_star", "sfx", false},
    {"sfx_get_2_star", "sfx", false},
    {"sfx_get_3_star", "sfx", false},
    {"sfx_critical_hit", "sfx", false},
    {"sfx_click", "sfx", false},
    {"sfx_gun_uzi", "sfx", false},
    {"sfx_gun_m4", "sfx", false},
    {"sfx_gun_scar", "sfx", false},
    {"sfx_gun_awp", "sfx", false},
    {"sfx_gun_shotgun", "sfx", false},
    {"sfx_gun_p100", "sfx", false},
    {"sfx_gun_bullpup", "sfx", false},
    {"sfx_gun_sniper", "sfx", false},
    {"sfx_gun_spread", "sfx", false},
    {"sfx_gun_famas", "sfx", false},
    {"sfx_gun_laser", "sfx", true},
    {"sfx_gun_flame", "sfx", true},
    {"sfx_gun_tesla", "sfx", false},
    {"sfx_gun_kame_charge", "sfx", false},
    {"sfx_gun_kame_fire", "sfx", false},
    {"sfx_gun_rocket", "sfx", false},
    {"sfx_gun_enemy_pistol", "sfx", false},
    {"sfx_gun_enemy_rifle", "sfx", false},
    {"sfx_knife_slash", "sfx", false},
    {"sfx_pan_hit", "sfx", false},
    {"sfx_guitar_hit", "sfx", false},
    {"sfx_bullet_hit_flesh", "sfx", false},
    {"sfx_bullet_hit_metal", "sfx", false},
    {"sfx_pick_coin", "sfx", false},
    {"sfx_pick_health", "sfx", false},
    {"sfx_pick_gun", "sfx", false},
    {"sfx_player_hurt", "sfx", false},
    {"sfx_player_die", "sfx", false},
    {"sfx_enemy_die", "sfx", false},
    {"sfx_low_health", "sfx", true},
    {"sfx_jump", "sfx", false},
    {"sfx_land", "sfx", false},
    {"sfx_tank_move", "sfx", true},
    {"sfx_helicopter", "sfx", true},
    {"sfx_boat_motor", "sfx", true},
    {"sfx_monkey_howl", "sfx", false},
    {"sfx_monkey_grunt", "sfx", true},
    {"sfx_monkey_chatter", "sfx", false},
    {"sfx_stone_throw", "sfx", false},
    {"sfx_combo", "sfx", false},
    {"sfx_slow_motion", "sfx", false},
};

// A file that cannot be opened gives an empty vector rather than an error, so callers that index
// into the result must check its size first.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parser throws on a missing or malformed index, which fails the calling test instead of
// passing for an empty list of sounds.
Json Index() {
    std::ifstream in(kSoundFolder / kIndexFile);
    return Json::parse(in);
}

RecipeBook Recipes() {
    return LoadRecipes(kSource / "tools" / "sfxgen" / "recipes.json");
}

// A committed clip as the index describes it (the writer's header is always 44 bytes).
RenderedSound ReadClip(const Json& entry, int sampleRate) {
    // Name, kind and loop flag come from the index and the rate from the caller; only the samples
    // are taken from the WAV itself.
    const auto bytes = ReadBytes(kSoundFolder / entry.at("file").get<std::string>());
    RenderedSound s{entry.at("name").get<std::string>(),
                    entry.at("kind") == "music" ? SoundKind::Music : SoundKind::Sfx,
                    entry.at("loop").get<bool>(),
                    sampleRate,
                    {}};
    // Two bytes make one sample, and the bound i + 1 leaves out an odd trailing byte instead of
    // reading past the end.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x34 0x12 becomes 0x1234. The cast restores the sign, so 0xFF 0xFF,
        // which is 65535 as an int, becomes -1.
        s.pcm.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return s;
}

// Renders every recipe again in memory and compares the result with the folder without writing to
// it. A changed recipe or synthesiser fails here until the clips are regenerated and committed
// with it.
TEST(CommittedSounds, FilesAreWhatTheRecipesProduce) {
    const RecipeBook book = Recipes();
    const CheckReport report =
        CheckFolder(BuildFiles(RenderAll(book), book.sampleRate), kSoundFolder);
    // Puts a space before each name, so an empty list prints nothing after its label.
    auto list = [](const std::vector<std::string>& names) {
        std::string s;
        for (const auto& n : names) s += " " + n;
        return s;
    };
    EXPECT_TRUE(report.Clean())
        << "missing:" << list(report.missing) << "\nstale:" << list(report.stale)
        << "\nextra:" << list(report.extra)
        << "\nregenerate: sfxgen --recipes tools/sfxgen/recipes.json --out resources/Sound";
}

TEST(CommittedSounds, IndexListsEveryNameTheGamePlays) {
    const Json index = Index();
    std::map<std::string, Json> byName;
    // Keyed by name for the lookups below; if the index held a name twice, the later entry would
    // replace the earlier one.
    for (const Json& s : index.at("sounds")) byName[s.at("name").get<std::string>()] = s;
    for (const Required& r : kRequired) {
        const auto it = byName.find(r.name);
        // Has to be an ASSERT, because the iterator is dereferenced on the next line.
        ASSERT_NE(it, byName.end()) << r.name;
        const Json& s = it->second;
        EXPECT_EQ(s.at("kind"), r.kind) << r.name;
        EXPECT_EQ(s.at("loop"), r.loop) << r.name;
        EXPECT_EQ(s.at("file"), std::string(r.name) + ".wav");
        const double length = s.at("length").get<double>();
        // Both values are read as doubles, so the division keeps its fraction: 66150 frames at a
        // rate of 44100 are 1.5 s.
        EXPECT_DOUBLE_EQ(length,
                         s.at("frames").get<double>() / index.at("sampleRate").get<double>())
            << r.name;
        // Music may be exactly 8 or 20 seconds long, while the limits for effects are themselves
        // excluded.
        if (std::string(r.kind) == "music") {
            EXPECT_GE(length, 8.0) << r.name;
            EXPECT_LE(length, 20.0) << r.name;
        } else {
            EXPECT_GT(length, 0.01) << r.name;
            EXPECT_LT(length, 4.0) << r.name;
        }
        // The length the game reads agrees with the clip's own data chunk.
        const auto wav = ReadBytes(kSoundFolder / s.at("file").get<std::string>());
        // Stops before bytes 40 to 43 are read from a file that is missing or shorter than its
        // header.
        ASSERT_GE(wav.size(), 44u) << r.name;
        // The size of the data chunk, stored low byte first. The top byte is widened to unsigned
        // before the shift, since a value of 0x80 or more moved up by 24 bits would reach the sign
        // bit of an int.
        const uint32_t dataBytes =
            wav[40] | (wav[41] << 8) | (wav[42] << 16) | (static_cast<uint32_t>(wav[43]) << 24);
        // Mono 16-bit sound takes two bytes a frame, so 1000 frames need a data chunk of 2000
        // bytes.
        EXPECT_EQ(dataBytes, 2 * s.at("frames").get<uint32_t>()) << r.name;
    }
}

// Measures the committed samples themselves, taking the target level from the recipe with the same
// name.
TEST(CommittedSounds, ClipsAreDistinctLevelledAndClickFree) {
    const RecipeBook book = Recipes();
    const Json index = Index();
    // Holds whole sample vectors, so only clips that match sample for sample count as duplicates,
    // whatever their names.
    std::set<std::vector<int16_t>> seen;
    for (const Json& entry : index.at("sounds")) {
        const RenderedSound s = ReadClip(entry, index.at("sampleRate").get<int>());
        EXPECT_TRUE(seen.insert(s.pcm).second) << s.name << " duplicates another clip";
        const SoundStats st = Analyse(s);
        const auto recipe = std::find_if(book.sounds.begin(), book.sounds.end(),
                                         [&](const SoundRecipe& r) { return r.name == s.name; });
        // Every clip in the index needs a recipe; the test stops here because the recipe is
        // dereferenced below.
        ASSERT_NE(recipe, book.sounds.end()) << s.name;
        EXPECT_NEAR(st.peakDb, recipe->peakDb, 0.01) << s.name;
        // The average level may lie at most 30 dB under the target peak: with a peak of -3 dB it
        // must be above -33 dB. This catches a clip whose peak is one short spike over near
        // silence.
        EXPECT_GT(st.rmsDb, recipe->peakDb - 30) << s.name << " is barely audible";
        if (s.loop) {
            // Chopped loops (rotor, motor) bend hardest on their beats, one of which may fall on
            // the seam; a phase or level jump there would stand far above them.
            EXPECT_LT(testing::SeamBendRatio(s.pcm), 1.5) << s.name << " clicks at its loop point";
        } else {
            // A clip that plays once starts from silence and returns to it, so its first and last
            // samples must be exactly zero or the jump is heard as a click.
            EXPECT_EQ(s.pcm.front(), 0) << s.name;
            EXPECT_EQ(s.pcm.back(), 0) << s.name;
        }
    }
}

// The sounds are committed as plain 16-bit mono WAV; the bound keeps a clone small. Six bosses
// with their own sounds took it past 8 MiB: the next step beyond 10 MiB is a compressed format,
// not a higher bound.
TEST(CommittedSounds, FolderStaysSmall) {
    uintmax_t bytes = 0;
    // Counts every file directly in the folder, the index included, not just the clips.
    for (const auto& e : fs::directory_iterator(kSoundFolder)) bytes += e.file_size();
    EXPECT_LT(bytes, 10u * 1024 * 1024);
}

// Runs one small file set through write, check, damage, check and repair; each step depends on the
// state the one before left on disk.
TEST(SoundFolder, CheckFindsMissingStaleAndExtraFilesAndWriteRepairsThem) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sfxgen_check_" + std::to_string(::getpid()));
    // Leftovers from an earlier run with the same id would make the first write report fewer than
    // three files.
    fs::remove_all(dir);
    const FileSet files{{"a.wav", {1, 2, 3}}, {"b.wav", {4, 5}}, {"index.json", {'{', '}'}}};
    EXPECT_EQ(WriteFolder(files, dir, false, nullptr).size(), 3u);
    EXPECT_TRUE(CheckFolder(files, dir).Clean());
    EXPECT_TRUE(
        WriteFolder(files, dir, false, nullptr).empty());  // nothing changed, nothing written

    // One file of each sort of damage: a.wav has other contents, b.wav is gone, and two files are
    // there that the set does not name.
    std::ofstream(dir / "a.wav", std::ios::binary) << "x";
    fs::remove(dir / "b.wav");
    std::ofstream(dir / "old.wav") << "x";
    std::ofstream(dir / "notes.txt") << "x";
    const CheckReport r = CheckFolder(files, dir);
    EXPECT_EQ(r.stale, std::vector<std::string>{"a.wav"});
    EXPECT_EQ(r.missing, std::vector<std::string>{"b.wav"});
    EXPECT_EQ(r.extra, (std::vector<std::string>{"notes.txt", "old.wav"}));

    std::vector<std::string> pruned;
    // Only the two damaged files are reported as written; index.json still matches and is left
    // alone.
    EXPECT_EQ(WriteFolder(files, dir, true, &pruned), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(pruned, std::vector<std::string>{"old.wav"});  // only generated kinds of file go
    EXPECT_EQ(CheckFolder(files, dir).extra, std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(ReadBytes(dir / "a.wav"), (std::vector<uint8_t>{1, 2, 3}));
    // The checks above are all EXPECTs, so a failed one still reaches this cleanup.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sfxgen
