#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace framework {

// Sharing, on a desktop: what the window shows is saved as a PNG in the player's Pictures folder
// and a toast names the file (or says why it could not be saved). A saved picture counts as a
// share (`ShareFacebookSuccess`, which the daily quest counts). One at a time: a share asked for
// while one is being written is ignored.
class ScreenshotShare : public engine::Component {
  public:
    using Environment = std::function<const char*(const char*)>;

    // Starts a share; false when one is already being written.
    static bool Share(engine::Scene& scene);
    static bool IsSharing();

    // XDG_PICTURES_DIR (from the environment, else from "user-dirs.dirs" in $XDG_CONFIG_HOME or
    // ~/.config), else ~/Pictures. Nothing without a home folder.
    static std::optional<std::filesystem::path> PicturesFolder(const Environment& env);
    static std::optional<std::filesystem::path> PicturesFolder();
    // "brindle-YYYYMMDD-HHMMSS.png" of the local time, with "-1", "-2", … when it exists.
    static std::filesystem::path NextFile(const std::filesystem::path& folder,
                                          std::chrono::system_clock::time_point now);

    void Update() override;
    void OnDestroy() override;

  private:
    void Finish(bool saved);

    std::filesystem::path file_;
    int framesWaited_ = 0;
    bool requested_ = false;
};

}  // namespace framework
