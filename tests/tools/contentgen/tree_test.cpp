/*
 * Tests how a generated set of files is compared with a directory on disk and written over it.
 * TwoFiles builds a small Generation, WriteTree puts it under a temporary root and CompareTree
 * reports what is stale, missing or extra. The main test damages the tree in each of these ways,
 * checks the report, then writes again and expects a clean result.
 */
#include "contentgen/tree.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scoped_temp_dir.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// One file lies inside the owned directory and one outside it, so the tests cover both sides of
// the ownership rule.
Generation TwoFiles() {
    Generation generation;
    for (const char* path : {"JSON/Mix/a.json", "Scriptable Object/Gun/Uzi/gun_uzi_lv1.json"}) {
        engine::Json json = {{"path", path}};
        generation.files.push_back({path, json, ResourceText(json)});
    }
    // Extra files are looked for only under these directories. JSON/Mix is not listed, so an
    // unknown file there is neither reported nor removed, though the generated a.json in it is
    // still compared.
    generation.ownedDirectories = {"Scriptable Object"};
    return generation;
}

// Creates the parent directories first, because an ofstream does not. The stream is a temporary,
// so the text is flushed and the file closed before the next statement looks at the tree.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Tree, ReportsStaleMissingAndExtraFilesAndRepairsThem) {
    test_support::ScopedTempDir root;
    const Generation generation = TwoFiles();
    ASSERT_TRUE(WriteTree(generation, root.path()));
    EXPECT_TRUE(CompareTree(generation, root.path()).IsClean());

    Write(root.path() / "JSON/Mix/a.json", "{}\n");                           // stale
    fs::remove(root.path() / "Scriptable Object/Gun/Uzi/gun_uzi_lv1.json");   // missing
    Write(root.path() / "Scriptable Object/Gun/Old/gun_old_lv1.json", "{}");  // extra
    Write(root.path() / "JSON/Mix/hand_written.json", "[]");  // outside owned directories: kept

    const TreeReport report = CompareTree(generation, root.path());
    EXPECT_EQ(report.stale, std::vector<std::string>{"JSON/Mix/a.json"});
    EXPECT_EQ(report.missing,
              std::vector<std::string>{"Scriptable Object/Gun/Uzi/gun_uzi_lv1.json"});
    EXPECT_EQ(report.extra, std::vector<std::string>{"Scriptable Object/Gun/Old/gun_old_lv1.json"});
    EXPECT_FALSE(report.IsClean());

    std::string error;
    ASSERT_TRUE(WriteTree(generation, root.path(), &error)) << error;
    EXPECT_TRUE(CompareTree(generation, root.path()).IsClean());
    EXPECT_TRUE(fs::exists(root.path() / "JSON/Mix/hand_written.json"));
    EXPECT_FALSE(fs::exists(root.path() / "Scriptable Object/Gun/Old"));  // emptied and removed
}

TEST(Tree, AnEmptyRootIsAllMissing) {
    test_support::ScopedTempDir root;
    const TreeReport report = CompareTree(TwoFiles(), root.path());
    EXPECT_EQ(report.missing.size(), 2u);
    EXPECT_TRUE(report.stale.empty());
    EXPECT_TRUE(report.extra.empty());
}

}  // namespace
}  // namespace contentgen
