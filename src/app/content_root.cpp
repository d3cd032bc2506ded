/*
 * Tries candidate folders in a fixed order and stops at the first that holds the content. Each
 * folder tried is recorded, so a failed lookup can name them all to the player.
 */
#include "app/content_root.h"

#include "engine/resources/resources.h"

namespace app {

namespace {

// Every complete content folder has the on-screen controls layout; a checkout's or a build's
// folders of other names do not.
bool HoldsContent(const std::filesystem::path& dir) {
    // With an error code, a folder that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) &&
           engine::Resources(dir).Exists("Input/on_screen_controls", engine::ResourceKind::Text);
}

}  // namespace

std::string ContentLookup::Problem() const {
    std::string text = "the game's content was not found (looked in";
    for (size_t i = 0; i < searched.size(); ++i)
        text += (i == 0 ? " " : ", ") + searched[i].string();
    return text + "); reinstall the game or name the folder with --resources DIR";
}

ContentLookup FindContentRoot(const std::filesystem::path& given,
                              const std::filesystem::path& program,
                              const std::filesystem::path& installedDataDir) {
    ContentLookup lookup;
    const auto tryDir = [&lookup](const std::filesystem::path& dir) {
        lookup.searched.push_back(dir);
        if (HoldsContent(dir)) lookup.root = dir;
        return lookup.root.has_value();
    };
    // Returns even when the folder fails the test, so a mistyped path is reported and not replaced
    // by another folder.
    if (!given.empty()) {
        tryDir(given);
        return lookup;
    }
    if (!program.empty()) {
        const std::filesystem::path bin = program.parent_path();
        // For /usr/bin/brindle this is /usr/share/brindle.
        if (tryDir((bin.parent_path() / "share" / "brindle").lexically_normal())) return lookup;
        for (std::filesystem::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
            if (tryDir(dir / "resources")) return lookup;
            // The parent of "/" is "/" itself, so the loop would not end without this. A relative
            // path ends by becoming empty.
            if (dir == dir.parent_path()) break;
        }
    }
    if (!installedDataDir.empty() && tryDir(installedDataDir)) return lookup;
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec) tryDir(here / "resources");
    return lookup;
}

std::filesystem::path CurrentProgram() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where /proc is not available the path is empty, and FindContentRoot then skips the folders
    // beside and above the program.
    return ec ? std::filesystem::path{} : program;
}

}  // namespace app
