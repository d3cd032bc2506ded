#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything the player or a script can choose on the command line.
struct LaunchOptions {
    bool headless = false;
    bool verbose = false;
    bool fullscreen = false;
    bool mute = false;
    bool autoplay = false;
    // Developer aid: raise the profile's gear to what a player has by --stage (docs/autoplay.md).
    bool botGear = false;
    // How the bot plays: "virtual" (the virtual controls) or "keyboard" (real key events).
    std::string autoplayInput = "virtual";
    // Developer scene: look at rigs and their animations.
    bool rigViewer = false;
    std::string dataDir;    // empty: BRINDLE_DATA_DIR, else the platform's preference folder
    std::string resources;  // empty: the resources/ folder found next to the program or above it
    std::string services;   // empty: the stored services address, else the local server
    std::optional<uint64_t> seed;
    std::string stage;      // "1.1" …; empty: start at the first scene
    bool survival = false;  // a survival run instead of a stage
    std::string difficulty = "normal";
    std::optional<double> maxSeconds;
    std::string reportFile;
    std::string screenshotFile;
    std::string demo;  // developer demo scene: "showcase" or "widgets"; empty: none
    int frames = 0;    // frames to run before the screenshot (or before stopping, when > 0)
    int windowWidth = 1280;
    int windowHeight = 720;
};

struct ParseResult {
    std::optional<LaunchOptions> options;  // absent: exit with exitCode (help, version, error)
    int exitCode = 0;
    std::string output;  // text to print (help, version or the error)
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
