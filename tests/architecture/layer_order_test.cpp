// The order of the source folders (docs/units-and-modes.md): a folder includes only itself and
// the folders below it, so no layer depends on one above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folders = std::set<std::string>;

// Each folder with the folders it may include. Units and weapons are one layer, the combat core.
const std::map<std::string, Folders>& AllowedIncludes() {
    // Built once by a lambda that is called on the spot, so the returned reference stays valid for
    // the whole program. Each set starts as a copy of the one below it, so a folder added to a
    // lower layer reaches the layers above without being listed again.
    static const std::map<std::string, Folders> allowed = [] {
        const Folders base = {"engine", "framework", "data"};
        Folders combat = base;
        combat.insert({"units", "weapons"});
        Folders enemies = combat;
        enemies.insert("enemies");
        Folders stage = enemies;
        stage.insert("stage");
        Folders modes = stage;
        modes.insert("modes");
        Folders aboveMeta = modes;
        // These three sit side by side and may include one another, as units and weapons do.
        aboveMeta.insert({"meta", "online", "arena"});
        // The library shared with the services stands apart: nothing of the game in it.
        aboveMeta.insert("online_common");
        Folders app = aboveMeta;
        app.insert("app");
        // A folder has to appear in its own set, or its includes of itself would be reported. The
        // rows of framework and engine are written out because they may not use all of `base`:
        // framework cannot include data.
        return std::map<std::string, Folders>{
            {"engine", {"engine"}},
            {"framework", {"engine", "framework"}},
            {"data", base},
            {"units", combat},
            {"weapons", combat},
            {"enemies", enemies},
            {"stage", stage},
            {"modes", modes},
            {"meta", aboveMeta},
            {"online", aboveMeta},
            {"arena", aboveMeta},
            {"app", app},
            {"online_common", {"online_common"}},
        };
    }();
    return allowed;
}

struct Include {
    int line;
    std::string path;
};

// The quoted includes of a source text, with their line numbers.
std::vector<Include> QuotedIncludes(const std::string& text) {
    // The anchor at the line start rejects includes that are commented out or follow other code,
    // while blanks around the # are accepted. The first group holds the path without its quotes.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    std::istringstream in(text);
    std::string line;
    // Each line raises the number, matching or not, so it agrees with what an editor shows. The
    // path is copied out of the match, which points into `line` and is void after the next read.
    for (int number = 1; std::getline(in, line); ++number)
        if (std::smatch m; std::regex_search(line, m, include)) out.push_back({number, m[1]});
    return out;
}

// Why a file of `folder` may not include `path`; nothing when it may. Paths outside the source
// folders (generated headers) are not layered; `..` never appears in an include.
std::optional<std::string> Violation(const std::string& folder, const std::string& path) {
    // Comes first because "../modes/x.h" would otherwise give the target "..", which is no known
    // folder, and would pass as not layered.
    if (path.find("..") != std::string::npos) return "climbs out with ..";
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string target = path.substr(0, slash);
    const auto& allowed = AllowedIncludes();
    // An unknown target passes before the including folder is looked up, so a folder without a
    // place is reported just when it reaches into a layer: tools may include "build_settings.h"
    // but not "engine/core/engine.h".
    if (!allowed.contains(target)) return std::nullopt;
    const auto own = allowed.find(folder);
    if (own == allowed.end()) return "src/" + folder + " has no place in the layer order";
    if (!own->second.contains(target)) return target + " is not below " + folder;
    return std::nullopt;
}

// Five lines of text, of which the first two count; the others are commented out, in angle
// brackets, or placed after code.
TEST(LayerOrderTest, ReadsQuotedIncludesOnly) {
    const std::string text =
        "#include \"units/base_unit.h\"\n"
        "  #  include \"modes/ui_controller.h\"  // spaced\n"
        "// #include \"stage/map.h\"\n"
        "#include <spdlog/spdlog.h>\n"
        "int x;  #include \"enemies/base_enemy.h\"\n";
    const std::vector<Include> found = QuotedIncludes(text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].path, "units/base_unit.h");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].path, "modes/ui_controller.h");
}

TEST(LayerOrderTest, AFolderIncludesOnlyItselfAndTheLayersBelow) {
    struct Case {
        const char* folder;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"units", "weapons/base_gun.h", true},  // the combat core is one layer
        {"weapons", "units/base_unit.h", true},
        {"units", "modes/game_controller.h", false},
        {"units", "stage/camera_follow.h", false},
        {"weapons", "enemies/base_enemy.h", false},
        {"enemies", "units/unit_registry.h", true},
        {"enemies", "stage/item_drop_controller.h", false},
        {"stage", "enemies/base_enemy.h", true},
        {"stage", "modes/ui_controller.h", false},
        {"modes", "stage/map.h", true},
        {"modes", "meta/stage_menu.h", false},
        {"modes", "app/run_report.h", false},
        {"meta", "data/game_data.h", true},
        {"app", "modes/game_controller.h", true},
        {"engine", "framework/singleton.h", false},
        {"framework", "engine/core/engine.h", true},
        {"framework", "data/game_data.h", false},
        {"data", "units/unit_enums.h", false},
        {"data", "framework/event_dispatcher.h", true},
        {"units", "../modes/game_controller.h", false},
        {"units", "build_settings.h", true},       // generated, not a layer
        {"tools", "engine/core/engine.h", false},  // a folder without a place
    };
    // Violation returns a reason when an include is forbidden, so an empty result has to match
    // `allowed`.
    for (const Case& c : cases)
        EXPECT_EQ(!Violation(c.folder, c.include).has_value(), c.allowed)
            << c.folder << " including " << c.include;
}

TEST(LayerOrderTest, TheSourcesKeepTheOrder) {
    const fs::path src = fs::path(BRINDLE_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::map<std::string, int> includesPerFolder;
    std::vector<std::string> violations;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp"))
            continue;
        const fs::path relative = fs::relative(file, src);
        // The first part of the path below src names the layer, however deep the file lies:
        // units/a/b.h belongs to units.
        const std::string folder = relative.begin()->string();
        // A path with a single part is a file directly in src, which belongs to no layer.
        if (relative.begin() == std::prev(relative.end())) continue;  // src/ itself
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        for (const Include& include : QuotedIncludes(text.str())) {
            ++includesPerFolder[folder];
            // Violations are collected instead of failing at the first, so one run lists them all,
            // for example: src/units/a.cpp:12 includes "modes/b.h": modes is not below units.
            if (auto why = Violation(folder, include.path))
                violations.push_back("src/" + relative.generic_string() + ":" +
                                     std::to_string(include.line) + " includes \"" + include.path +
                                     "\": " + *why);
        }
    }
    std::string report;
    for (const std::string& v : violations) report += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << violations.size() << " upward includes:" << report;
    // Guards against passing on nothing read: a folder that was renamed or has no quoted includes
    // yields 0 from operator[] and fails here.
    for (const char* folder : {"engine", "framework", "data", "units", "weapons", "enemies",
                               "stage", "modes", "meta", "app"})
        EXPECT_GT(includesPerFolder[folder], 0) << "nothing read in src/" << folder;
}

}  // namespace
