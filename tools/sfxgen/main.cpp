// sfxgen: renders the game's sounds from tools/sfxgen/recipes.json (see docs/sound.md).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "sfxgen/output.h"
#include "sfxgen/recipe.h"

namespace {

// Prints one row per sound from the figures of Analyse. The last column is filled for loops only,
// as other sounds have no seam.
void PrintStats(const std::vector<sfxgen::RenderedSound>& sounds) {
    // The column widths repeat those of the row format below, so change both together.
    std::printf("%-24s %-5s %-4s %8s %8s %8s %s\n", "name", "kind", "loop", "seconds", "peak dB",
                "rms dB", "seam/largest step");
    for (const auto& s : sounds) {
        const auto st = sfxgen::Analyse(s);
        std::printf("%-24s %-5s %-4s %8.3f %8.2f %8.2f", s.name.c_str(),
                    s.kind == sfxgen::SoundKind::Music ? "music" : "sfx", s.loop ? "yes" : "no",
                    st.seconds, st.peakDb, st.rmsDb);
        if (s.loop) std::printf(" %.4f/%.4f", st.seamJump, st.largestJump);
        std::printf("\n");
    }
}

// Repeats the label on each line, so a line makes sense on its own; an empty list prints nothing.
void PrintList(const char* label, const std::vector<std::string>& names) {
    for (const auto& n : names) std::cout << label << ": " << n << "\n";
}

}  // namespace

// Returns 0 on success, 1 when --check finds differences and 2 when an exception stops the run.
int main(int argc, char** argv) {
    CLI::App cli{"Synthesises the game's sound effects and music from recipes.", "sfxgen"};
    // Both default paths are relative to the working directory.
    std::string recipes = "tools/sfxgen/recipes.json";
    std::string out = "resources/Sound";
    bool check = false;
    bool stats = false;
    bool prune = false;
    unsigned threads = 0;
    cli.add_option("--recipes", recipes, "Recipe file")->capture_default_str();
    cli.add_option("--out", out, "Folder of the generated files")->capture_default_str();
    cli.add_flag(
        "--check", check,
        "Write nothing; list files that are missing, differ from the recipes or are extra, "
        "and exit with 1 if there are any");
    cli.add_flag("--stats", stats, "Print duration, peak and RMS level of every sound");
    cli.add_flag("--prune", prune, "When writing, delete .wav files that no recipe produces");
    cli.add_option("--threads", threads, "Worker threads (0: one per core)");
    // Returns from main on a bad option or on --help, before anything is loaded.
    CLI11_PARSE(cli, argc, argv);

    try {
        const sfxgen::RecipeBook book = sfxgen::LoadRecipes(recipes);
        const auto sounds = sfxgen::RenderAll(book, threads);
        // Printed before the branch below, so --stats works with and without --check.
        if (stats) PrintStats(sounds);
        const sfxgen::FileSet files = sfxgen::BuildFiles(sounds, book.sampleRate);
        // Checking compares bytes, so it needs the full render as well. It returns before
        // WriteFolder, which leaves --prune without effect here.
        if (check) {
            const auto report = sfxgen::CheckFolder(files, out);
            PrintList("missing", report.missing);
            PrintList("stale", report.stale);
            PrintList("extra", report.extra);
            if (!report.Clean()) {
                std::cout << "Run: sfxgen --recipes " << recipes << " --out " << out << "\n";
                return 1;
            }
            std::cout << files.size() << " files in " << out << " are current.\n";
            return 0;
        }
        std::vector<std::string> pruned;
        const auto written = sfxgen::WriteFolder(files, out, prune, &pruned);
        PrintList("wrote", written);
        PrintList("deleted", pruned);
        // Looks again after writing to name the files left over, such as .wav files when --prune
        // is not given. They are only reported and do not change the exit code.
        const auto report = sfxgen::CheckFolder(files, out);
        PrintList("extra (use --prune for .wav)", report.extra);
        std::cout << files.size() << " files current in " << out << " (" << written.size()
                  << " written).\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sfxgen: " << e.what() << "\n";
        return 2;
    }
}
