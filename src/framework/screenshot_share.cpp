/*
 * Saves a picture of the window to the player's pictures folder through a short-lived object that
 * spreads the work over several frames. Share creates the object, its first Update picks the
 * folder and file name and requests the picture, and later Updates poll the window until it
 * reports a result or the wait runs out. Each outcome goes through Finish, which tells the player,
 * posts the event on success and removes the object. The file-level reference sharing keeps a
 * second share from starting meanwhile.
 */
#include "framework/screenshot_share.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/window_module.h"
#include "framework/event_dispatcher.h"
#include "framework/message_box.h"

namespace framework {

namespace fs = std::filesystem;

namespace {

engine::Ref<ScreenshotShare> sharing;
// The window writes the picture after the next frame it draws; a window that draws nothing for
// this long (minimised, gone) has failed.
constexpr int kFramesToWait = 120;

// A variable set to an empty text counts as unset, so callers need to test for null only.
const char* Variable(const ScreenshotShare::Environment& env, const char* name) {
    const char* value = env(name);
    return value && *value ? value : nullptr;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text: a quoted path, absolute or "$HOME/…".
std::optional<fs::path> FromUserDirs(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        const size_t at = line.find_first_not_of(" \t");
        // Leading blanks are skipped and the key must follow directly, so a line commented out
        // with # does not match. The first matching line decides, even when its value turns out
        // unusable.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
        value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            const std::string rest = value.substr(5);
            // "$HOME" itself means the folder is turned off.
            if (rest.empty() || rest == "/") return std::nullopt;
            // Appending an absolute path would replace home, so the leading slash goes first:
            // "$HOME/Images" leaves "/Images", then "Images", and gives the Images folder under
            // home.
            return home / fs::path(rest).relative_path();
        }
        if (fs::path(value).is_absolute()) return fs::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> ScreenshotShare::PicturesFolder(const Environment& env) {
    const char* home = Variable(env, "HOME");
    // Checked before home is required, so an absolute path in the environment works even without
    // HOME. A relative one is ignored.
    if (const char* direct = Variable(env, "XDG_PICTURES_DIR");
        direct && fs::path(direct).is_absolute())
        return fs::path(direct);
    if (!home) return std::nullopt;
    const char* config = Variable(env, "XDG_CONFIG_HOME");
    const fs::path configDir =
        config && fs::path(config).is_absolute() ? fs::path(config) : fs::path(home) / ".config";
    // A missing file, a missing entry and an unusable value all come back as nothing and fall
    // through to the default folder.
    if (auto fromFile = FromUserDirs(configDir / "user-dirs.dirs", home)) return fromFile;
    return fs::path(home) / "Pictures";
}

std::optional<fs::path> ScreenshotShare::PicturesFolder() {
    return PicturesFolder([](const char* name) { return std::getenv(name); });
}

fs::path ScreenshotShare::NextFile(const fs::path& folder,
                                   std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("brindle-") + stamp;
    fs::path file = folder / (base + ".png");
    std::error_code ec;
    // With the plain name and "-1" taken, the result ends in "-2". The error_code form of exists
    // does not throw; on an error it returns false, which ends the loop.
    for (int n = 1; fs::exists(file, ec); ++n)
        file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

bool ScreenshotShare::IsSharing() {
    return static_cast<bool>(sharing);
}

bool ScreenshotShare::Share(engine::Scene& scene) {
    if (sharing) return false;
    auto& share = scene.CreateObject("Screenshot Share").AddComponent<ScreenshotShare>();
    sharing = engine::Ref<ScreenshotShare>(share);
    return true;
}

void ScreenshotShare::Update() {
    if (!requested_) {
        requested_ = true;
        auto* window = engine::Engine::Current().GetModule<engine::WindowModule>();
        const auto folder = PicturesFolder();
        std::error_code ec;
        // The order matters: the folder is dereferenced only once it is known to exist as a value,
        // and the comma expression makes the directories and then tests ec. A directory that is
        // already there sets no error.
        if (!window || !folder || (fs::create_directories(*folder, ec), ec)) {
            spdlog::warn("Share: {}", !window   ? "no window to take a picture of"
                                      : !folder ? "no home folder"
                                                : "the Pictures folder cannot be made");
            Finish(false);
            return;
        }
        file_ = NextFile(*folder, std::chrono::system_clock::now());
        // Requested in Update: the frame drawn after it is the one the player sees now.
        window->RequestScreenshot(file_);
        return;
    }
    auto* window = engine::Engine::Current().GetModule<engine::WindowModule>();
    // A present result means the attempt is over, and the value inside tells whether the file was
    // written.
    if (window && window->ScreenshotWritten()) {
        Finish(*window->ScreenshotWritten());
        return;
    }
    // A vanished window is counted here too; the share fails on the 121st Update spent waiting.
    if (++framesWaited_ > kFramesToWait) Finish(false);
}

void ScreenshotShare::Finish(bool saved) {
    if (MessageBox* box = MessageBox::Current()) {
        if (saved)
            box->ShowToastMessage("Screenshot saved to " + file_.parent_path().filename().string() +
                                      ": " + file_.filename().string(),
                                  ToastLength::Long);
        else
            box->ShowToastMessage("The screenshot could not be saved.", ToastLength::Long);
    }
    // Posted even when no message box exists to show the toast.
    if (saved) PostEvent<EventID::ShareFacebookSuccess>();
    scene().Destroy(gameObject());
    // Released here so that a new share can start without waiting for OnDestroy.
    sharing = {};
}

void ScreenshotShare::OnDestroy() {
    // Covers an object destroyed before Finish, for example along with its scene. The comparison
    // leaves the reference alone when it already belongs to a newer share.
    if (sharing.Get() == this) sharing = {};
}

}  // namespace framework
