/*
 * Checks how a Resources object turns a slash-separated path and a kind into a file below its
 * root, and what it loads from there. Absent paths resolve to nothing quietly, refused ones also
 * log a warning, and the loaders follow the same path rules. RequireJson throws instead, and data
 * assets are cached per type and path until ClearCache. Read-only cases use the fixture folder,
 * while cases with links or changing files build a TempTree.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/log_capture.h"

namespace resources_test {
// The defaulted comparison lets tests compare loaded contents as well as pointers.
// ENGINE_JSON_RECORD names the fields read from JSON, and files holding just Ammo are read below
// too.
struct GunStats {
    float Damage = 0;
    int Ammo = 0;
    float CriticalRate = 0;
    bool HasCartouche = false;
    bool operator==(const GunStats&) const = default;
};
ENGINE_JSON_RECORD(GunStats, Damage, Ammo, CriticalRate, HasCartouche)
}  // namespace resources_test

namespace engine {
namespace {

namespace fs = std::filesystem;
using resources_test::GunStats;

const fs::path kFixtures = fs::path(BRINDLE_FIXTURES_DIR) / "resources";
constexpr const char* kUzi3 = "Scriptable Object/Gun/Uzi/gun_uzi_lv3";

// A scratch folder for trees the fixtures cannot hold (links, files changed during a test).
class TempTree {
  public:
    // mkdtemp overwrites the X characters in place, so it needs a writable string. The canonical
    // form removes links in the temp path itself, so tests can compare it with the canonical paths
    // Resources returns.
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "brindle-resources-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = fs::canonical(pattern);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. Symbolic
    // links are removed themselves and not followed.
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. An existing file is replaced.
    void Write(const fs::path& relative, std::string_view text) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

  private:
    fs::path path_;
};

class ResourcesTest : public ::testing::Test {
  protected:
    // A new fixture object is made for each test, so no test sees assets cached by another.
    Resources res{kFixtures};
};

TEST_F(ResourcesTest, ResolvesPathsByKindAndExtension) {
    const struct {
        const char* path;
        ResourceKind kind;
        const char* file;
    } cases[] = {
        {"JSON/Static Data/static_gun_data", ResourceKind::Text,
         "JSON/Static Data/static_gun_data.json"},
        {"JSON/Static Data/static_gun_data.json", ResourceKind::Text,
         "JSON/Static Data/static_gun_data.json"},
        {kUzi3, ResourceKind::Text, "Scriptable Object/Gun/Uzi/gun_uzi_lv3.json"},
        {"Map/1.1", ResourceKind::Text, "Map/1.1.tmj"},
        {"Text/credits", ResourceKind::Text, "Text/credits.txt"},
        {"Text/both", ResourceKind::Text, "Text/both.json"},
        {"Text/both.txt", ResourceKind::Text, "Text/both.txt"},
        {"Sprites/coin", ResourceKind::Image, "Sprites/coin.png"},
        {"Sound/shot", ResourceKind::Audio, "Sound/shot.wav"},
        {"Sound/theme", ResourceKind::Audio, "Sound/theme.ogg"},
        {"./Map/1.1", ResourceKind::Text, "Map/1.1.tmj"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(res.Resolve(c.path, c.kind), fs::canonical(kFixtures / c.file)) << c.path;
        EXPECT_TRUE(res.Exists(c.path, c.kind)) << c.path;
    }
    EXPECT_EQ(res.Root(), fs::canonical(kFixtures));
}

TEST_F(ResourcesTest, MissingPathsAreAbsentWithoutNoise) {
    const struct {
        const char* path;
        ResourceKind kind;
    } cases[] = {
        {"json/Static Data/static_gun_data", ResourceKind::Text},  // case matters
        {"JSON/Static Data/static_gun_data ", ResourceKind::Text},
        {"Sound/clip", ResourceKind::Audio},       // only a .json exists
        {"Sprites/coin.png", ResourceKind::Text},  // not a text extension: coin.png.json...
        {"Map/1.1.json", ResourceKind::Text},
        {"Map", ResourceKind::Text},  // a folder
    };
    LogCapture log;
    for (const auto& c : cases) EXPECT_FALSE(res.Resolve(c.path, c.kind)) << c.path;
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ResourcesTest, RefusesUnsafePathsWithAWarning) {
    using namespace std::string_literals;
    // The s suffix keeps the text after \0, which a plain char pointer would cut off, leaving an
    // acceptable path. A ".." is refused even where it would lead back inside the root, as in
    // Text/../Text/credits.
    for (const std::string& path :
         {""s, "/etc/passwd"s, "../resources/Text/credits"s, "Text/../Text/credits"s, "Text/.."s,
          "Text\\credits"s, "Text//credits"s, "Text/"s, "Text/credits\0.json"s}) {
        // A new capture per path keeps a warning about an earlier path from satisfying the checks.
        LogCapture log;
        EXPECT_FALSE(res.Resolve(path, ResourceKind::Text));
        EXPECT_FALSE(res.LoadText(path));
        const std::string text = log.Text();
        EXPECT_NE(text.find("warning Resources: \""), std::string::npos) << text;
        EXPECT_NE(text.find("refused"), std::string::npos) << text;
    }
}

TEST(Resources, SymbolicLinksMustStayInsideTheRoot) {
    const TempTree tree;
    tree.Write("root/inside.json", "1");
    tree.Write("outside/secret.json", "2");
    // Relative link targets count from the folder holding the link, so "../outside" leads from
    // root to its sibling. Write has to run first, as it creates the root folder the links go in.
    fs::create_symlink("inside.json", tree.path() / "root/alias.json");
    fs::create_symlink("../outside/secret.json", tree.path() / "root/leak.json");
    fs::create_directory_symlink("../outside", tree.path() / "root/Linked");
    fs::create_directory_symlink("root", tree.path() / "rootlink");

    Resources linked(tree.path() / "rootlink");
    // The root may itself be reached through a link; it is reported as the real folder, and so is
    // the file behind alias.
    EXPECT_EQ(linked.Root(), tree.path() / "root");
    EXPECT_EQ(linked.Resolve("alias", ResourceKind::Text), tree.path() / "root/inside.json");
    EXPECT_EQ(linked.LoadJson("alias"), Json(1));
    for (const char* path : {"leak", "Linked/secret"}) {
        LogCapture log;
        EXPECT_FALSE(linked.Resolve(path, ResourceKind::Text));
        EXPECT_FALSE(linked.LoadJson(path));
        EXPECT_NE(log.Text().find("refused: it resolves outside the resource root"),
                  std::string::npos)
            << log.Text();
    }
}

TEST_F(ResourcesTest, LoadsTextAndJson) {
    EXPECT_EQ(res.LoadText("Text/credits"), "Made by the Brindle team.\n");
    const auto guns = res.LoadJson("JSON/Static Data/static_gun_data");
    ASSERT_TRUE(guns);
    ASSERT_EQ(guns->size(), 2u);
    EXPECT_EQ((*guns)[1]["name"], "Shotgun");

    LogCapture log;
    EXPECT_FALSE(res.LoadText("Text/missing"));
    EXPECT_FALSE(res.LoadJson("JSON/Broken/not_json"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("\"Text/missing\": not found: no file"), std::string::npos) << text;
    EXPECT_NE(text.find("Text/missing\" with .json, .tmj, .txt"), std::string::npos) << text;
    EXPECT_NE(text.find("not_json.json\" is not valid JSON"), std::string::npos) << text;
    EXPECT_NE(text.find("line 3"), std::string::npos) << text;
}

TEST_F(ResourcesTest, RequiredTablesThrowNamingTheFile) {
    EXPECT_EQ(res.RequireJson("Map/1.1")["type"], "map");
    const struct {
        const char* path;
        const char* named;
    } cases[] = {
        {"JSON/Static Data/missing_table", "Static Data/missing_table\" with .json"},
        {"JSON/Broken/not_json", "not_json.json\" is not valid JSON"},
        {"../secret", "refused"},
    };
    for (const auto& c : cases) {
        // The message must hold both the path as requested and the reason, so the exception is
        // caught and searched. Another exception type would escape and fail the test.
        try {
            res.RequireJson(c.path);
            ADD_FAILURE() << c.path << " did not throw";
        } catch (const ResourceError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("required resource \"") + c.path), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}

TEST_F(ResourcesTest, DataAssetsAreSharedPerTypeAndPath) {
    const auto first = res.LoadDataAsset<GunStats>(kUzi3);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (GunStats{12.5f, 30, 5, true}));
    EXPECT_EQ(res.LoadDataAsset<GunStats>(kUzi3), first);
    const auto asJson = res.LoadDataAsset<Json>(kUzi3);
    ASSERT_TRUE(asJson);
    EXPECT_EQ((*asJson)["Ammo"], 30);
    res.ClearCache();
    const auto reread = res.LoadDataAsset<GunStats>(kUzi3);
    EXPECT_NE(reread, first);
    // The first asset is still read after ClearCache, so assets already handed out must outlive
    // their cache entry.
    EXPECT_EQ(*reread, *first);
}

TEST(Resources, DataAssetsAreParsedOnceAndFailuresRetried) {
    const TempTree tree;
    Resources res(tree.path());
    tree.Write("gun.json", R"({"Ammo": 5})");
    EXPECT_EQ(res.LoadDataAsset<GunStats>("gun")->Ammo, 5);
    tree.Write("gun.json", R"({"Ammo": 6})");
    EXPECT_EQ(res.LoadDataAsset<GunStats>("gun")->Ammo, 5);  // the cached copy
    res.ClearCache();
    EXPECT_EQ(res.LoadDataAsset<GunStats>("gun")->Ammo, 6);

    {
        LogCapture log;
        // For an int field 1.5 is refused, not truncated to 1. Neither failure is cached, so both
        // paths load further down with no ClearCache in between.
        tree.Write("bad.json", R"({"Ammo": 1.5})");
        EXPECT_EQ(res.LoadDataAsset<GunStats>("bad"), nullptr);
        EXPECT_EQ(res.LoadDataAsset<GunStats>("absent"), nullptr);
        EXPECT_NE(log.Text().find("\"bad\": does not read as its data type"), std::string::npos)
            << log.Text();
        EXPECT_NE(log.Text().find("\"absent\": not found"), std::string::npos) << log.Text();
    }
    tree.Write("bad.json", R"({"Ammo": 2})");
    tree.Write("absent.json", R"({"Ammo": 3})");
    EXPECT_EQ(res.LoadDataAsset<GunStats>("bad")->Ammo, 2);
    EXPECT_EQ(res.LoadDataAsset<GunStats>("absent")->Ammo, 3);
}

TEST(Resources, WithoutAUsableRootEverythingIsAbsent) {
    // The capture is opened before either object is built, so a warning counts whether it comes
    // from the constructor or from the load.
    LogCapture log;
    Resources none;
    EXPECT_FALSE(none.LoadText("Text/credits"));
    Resources missing(kFixtures / "no such folder");
    EXPECT_FALSE(missing.LoadText("Text/credits"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("no resource root is set"), std::string::npos) << text;
    EXPECT_NE(text.find("no such folder\" is not a folder"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
