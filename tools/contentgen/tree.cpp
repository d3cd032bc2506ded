/*
 * Compares generated files with a resource tree on disk and can bring that tree into line.
 * CompareTree only reads, sorting differences into missing, stale and extra. WriteTree starts from
 * the same report, writes what is missing or stale, then deletes the extras and prunes emptied
 * directories. Extras are sought only in owned directories, so nothing outside those is deleted.
 */
#include "contentgen/tree.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, not nullopt, so CompareTree can tell it from one that
// cannot be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ExtraFiles(const Generation& generation, const fs::path& root) {
    std::set<std::string> generated;
    for (const auto& file : generation.files) generated.insert(file.path);
    std::vector<std::string> extra;
    for (const auto& dir : generation.ownedDirectories) {
        std::error_code ec;
        if (!fs::is_directory(root / dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root / dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // Generated paths are relative to the root, so this one must be too: "res/a/b.json"
            // under "res" becomes "a/b.json", with forward slashes on each platform.
            const std::string relative = it->path().lexically_relative(root).generic_string();
            if (!generated.count(relative)) extra.push_back(relative);
        }
    }
    // Directory iteration has no set order; sorting keeps the report stable between runs.
    std::sort(extra.begin(), extra.end());
    return extra;
}

// Removes the empty directories below `dir` (not `dir` itself), deepest first.
void RemoveEmptyDirectories(const fs::path& dir) {
    std::error_code ec;
    std::vector<fs::path> dirs;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) dirs.push_back(it->path());
    // A parent path sorts before its children, so descending order visits "a/b" before "a", and
    // "a" can go in the same pass once "a/b" is removed.
    std::sort(dirs.begin(), dirs.end(), std::greater<>());
    for (const auto& d : dirs)
        if (fs::is_empty(d, ec)) fs::remove(d, ec);
}

}  // namespace

TreeReport CompareTree(const Generation& generation, const fs::path& root) {
    TreeReport report;
    for (const auto& file : generation.files) {
        const auto text = ReadFile(root / file.path);
        if (!text) {
            report.missing.push_back(file.path);
        } else if (*text != file.text) {
            report.stale.push_back(file.path);
        }
    }
    report.extra = ExtraFiles(generation, root);
    return report;
}

// Stops at the first failure and leaves finished changes in place; a rerun compares afresh and
// handles what remains.
bool WriteTree(const Generation& generation, const fs::path& root, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    const TreeReport report = CompareTree(generation, root);
    std::vector<std::string> changed = report.missing;
    changed.insert(changed.end(), report.stale.begin(), report.stale.end());
    for (const auto& path : changed) {
        const fs::path target = root / path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        // Each path in `changed` came from generation.files, which is why the result of Find is
        // used without a null test.
        out << generation.Find(path)->text;
        // Flushing here brings out buffered write errors, and a failed open shows up in the same
        // test.
        if (!out.flush()) return fail("cannot write " + target.string());
    }
    for (const auto& path : report.extra) {
        std::error_code ec;
        fs::remove(root / path, ec);
        if (ec) return fail("cannot remove " + (root / path).string() + ": " + ec.message());
    }
    // Has to follow the removal of extras, since that is what can leave directories empty.
    for (const auto& dir : generation.ownedDirectories) {
        std::error_code ec;
        if (fs::is_directory(root / dir, ec)) RemoveEmptyDirectories(root / dir);
    }
    return true;
}

}  // namespace contentgen
