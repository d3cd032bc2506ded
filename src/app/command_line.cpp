/*
 * Turns the program's arguments into launch options, or into a text and exit code to stop with.
 * CLI11 checks the form of the arguments and the fixed choices; the window size, seed and time
 * limit arrive as text and are parsed here by stricter rules. The checks run in order and the
 * first failure decides the message, so options are filled in only when all have passed.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <sstream>

#include "build_settings.h"
#include "online/services_address.h"

namespace app {

namespace {

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character that is no digit, so the count used must reach
        // the separator: in "1280px720" the x is at 5 but only 4 characters were read. An empty or
        // oversized number throws and is refused below.
        if (used != x) return false;
        const std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    // A negative number parses but fails here. The outputs may already be written when the result
    // is false, so the caller must not use them then.
    return w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

// Decimal digits only: a sign or a fraction is refused rather than wrapped or cut.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    // After the digits check only overflow is left to fail: 18446744073709551616 is one too many
    // for 64 bits.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return {};
    return value;
}

// A finite number above zero; "nan" and "inf" are refused.
std::optional<double> ParsePositiveSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used, so "10s" is refused with the pointer left at the s, while "1e3"
    // is read as 1000. An empty text gives an error code.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value) || value <= 0) return {};
    return value;
}

// Leaves options empty, which tells the caller to print the output and exit. Every refused command
// line ends with the same status, 2.
ParseResult Refuse(std::string message) {
    ParseResult result;
    result.exitCode = 2;
    result.output = "brindle: " + std::move(message) + " (see --help)\n";
    return result;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CLI::App cli{"Brindle Run & Gun: a side-scrolling run-and-gun shooter.", "brindle"};
    LaunchOptions o;
    bool version = false;
    std::string window;
    // Held as text so that the parsers above, not CLI11's number conversion, decide what is
    // accepted.
    std::string seed, maxSeconds;

    cli.add_flag("--version", version, "Print the version and exit");
    cli.add_flag("--headless", o.headless,
                 "Run without window or audio device, in fixed 1/60 s frames as fast as possible");
    cli.add_flag("-v,--verbose", o.verbose, "Log debug lines");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the saved profile (default: $BRINDLE_DATA_DIR, else the user's "
                   "preference folder)");
    cli.add_option("--resources", o.resources,
                   "Folder of the game's content (default: the installed content beside the "
                   "program, else the resources/ folder of its checkout)");
    cli.add_option("--services", o.services,
                   std::string("Address of our online services, kept for later runs (default: "
                               "the address kept before, else the local server ") +
                       online::ServicesAddress::kDefault + ")");
    // The pointer is kept because it can tell later whether the option was given at all, which an
    // empty string could not.
    auto* seedOpt =
        cli.add_option("--seed", seed,
                       "Seed of the random generator, 0 to 18446744073709551615 (same seed and "
                       "inputs give the same run, in a window or headless)");
    cli.add_option("--stage", o.stage,
                   "Enter a campaign stage directly, e.g. 1.1, or a test stage (test_roster, "
                   "test_hazards)");
    auto* survivalOpt = cli.add_flag(
        "--survival", o.survival,
        "Play a survival run directly: endless waves on an arena chosen by --seed, until the "
        "hero falls (no tournament entry)");
    // The check accepts any letter case but leaves the text as typed; it is put in lower case
    // after parsing.
    cli.add_option("--difficulty", o.difficulty, "Difficulty of --stage")
        ->check(CLI::IsMember({"normal", "hard", "crazy"}, CLI::ignore_case));
    cli.add_flag("--autoplay", o.autoplay,
                 "Let the built-in bot play through the virtual controls");
    cli.add_flag("--bot-gear", o.botGear,
                 "With --stage: raise the --data-dir profile to the gear a player has bought by "
                 "that stage (guns, their levels, the hero's level; for the bot's runs); with "
                 "--survival, the gear of the first map's end");
    // The option has a default value, so only this pointer shows that the user named a route and
    // so wants the bot.
    auto* autoplayInput =
        cli.add_option("--autoplay-input", o.autoplayInput,
                       "How the bot plays (implies --autoplay): virtual (the virtual controls) "
                       "or keyboard (real key events through the key bindings)")
            ->check(CLI::IsMember({"virtual", "keyboard"}));
    auto* maxOpt =
        cli.add_option("--max-seconds", maxSeconds, "Stop after this many seconds of game time");
    cli.add_option("--report", o.reportFile,
                   "Write a JSON summary of the run to this file at exit");
    cli.add_option("--screenshot", o.screenshotFile,
                   "Write a PNG of the last frame to this file and exit (with --frames)");
    cli.add_option("--frames", o.frames, "Number of frames to run before the screenshot or exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--fullscreen", o.fullscreen, "Start in desktop full screen");
    cli.add_option("--window", window, "Window size, e.g. 1280x720");
    cli.add_flag("--mute", o.mute, "Start with music and sound effects silent");
    cli.add_flag("--rig-viewer", o.rigViewer,
                 "Developer scene: play the rigs' skins and animations, scrub time, see events");
    cli.add_option("--demo", o.demo,
                   "Developer demo scene: showcase (sprites, text, particles, sound) or widgets "
                   "(every interface widget)")
        ->check(CLI::IsMember({"showcase", "widgets"}));

    // CLI11's vector overload takes the arguments from the back, so they must be handed over in
    // reverse. The program's name must not be among them, as it would be read as an argument.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing, with exit code 0. Real errors go through Refuse,
        // so they get status 2 instead of the library's own codes.
        if (e.get_exit_code() != 0) return Refuse(e.what());
        std::ostringstream out, err;
        // Writes the help into the string streams and returns the exit code, leaving the printing
        // to the caller.
        result.exitCode = cli.exit(e, out, err);
        result.output = out.str() + err.str();
        return result;
    }
    // Tested before the values below, so --version with a malformed --window still prints the
    // version.
    if (version) {
        result.output = std::string("brindle ") + build_settings::kVersion + "\n";
        return result;
    }
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
        return Refuse("--window: expected WIDTHxHEIGHT between 320x180 and 16384x16384, got \"" +
                      window + "\"");
    if (!o.services.empty())
        if (const auto problem = online::ServicesAddress::Problem(o.services))
            return Refuse("--services: " + *problem);  // not echoed: it may hold a secret
    // The test is on the optional, not on the number, so a seed of 0 is accepted.
    if (*seedOpt && !(o.seed = ParseSeed(seed)))
        return Refuse("--seed: expected a whole number from 0 to 18446744073709551615, got \"" +
                      seed + "\"");
    if (*maxOpt && !(o.maxSeconds = ParsePositiveSeconds(maxSeconds)))
        return Refuse("--max-seconds: expected a finite number of seconds above 0, got \"" +
                      maxSeconds + "\"");
    if (*survivalOpt && !o.stage.empty())
        return Refuse("--survival and --stage: choose one, a survival run or a stage");
    // Frames at 0 means no count was set, and a screenshot needs a last frame to show. With
    // --frames 60 the count stays 60.
    if (!o.screenshotFile.empty() && o.frames == 0) o.frames = 1;
    // The cast matters: tolower is undefined for a negative char.
    for (auto& c : o.difficulty) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (*autoplayInput) o.autoplay = true;
    result.options = o;
    return result;
}

}  // namespace app
