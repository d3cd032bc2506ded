// contentgen: writes the per-level stats assets and the tables derived from the same curves
// (tools/contentgen/curves.json) into the resource tree, or checks that the committed tree is
// what the curves give.

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

#include "contentgen/balance.h"
#include "contentgen/generator.h"
#include "contentgen/tree.h"
#include "engine/json/json.h"

namespace {

// Turns a comparison into printed lines and the exit status of a --check run. With two stale files
// and one extra it prints three path lines, then "2 stale, 0 missing, 1 extra; ...", and returns
// 1.
int Report(const contentgen::TreeReport& report) {
    auto list = [](const char* what, const std::vector<std::string>& paths) {
        for (const auto& path : paths) std::cout << what << ": " << path << "\n";
    };
    list("stale", report.stale);
    list("missing", report.missing);
    list("extra", report.extra);
    if (report.IsClean()) {
        std::cout << "generated content is up to date\n";
        return 0;
    }
    std::cout << report.stale.size() << " stale, " << report.missing.size() << " missing, "
              << report.extra.size() << " extra; run contentgen to regenerate\n";
    return 1;
}

}  // namespace

// Exit status: 0 on success, 1 when --check finds differences, 2 when reading, parsing,
// generating, summarising or writing fails. CLI11_PARSE returns from main by itself for --help or
// bad arguments, with CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app{"Generates the per-level stats assets and derived tables from compact curves."};
    // The path is joined by literal concatenation, so CONTENTGEN_SOURCE_DIR has to expand to a
    // string literal.
    std::string curvesPath = CONTENTGEN_SOURCE_DIR "/tools/contentgen/curves.json";
    std::string resources = CONTENTGEN_SOURCE_DIR "/resources";
    bool check = false;
    bool summary = false;
    // The options bind to the locals above, so those must hold their defaults before
    // capture_default_str copies them into the help text.
    app.add_option("--curves", curvesPath, "the curves document")->capture_default_str();
    app.add_option("--resources", resources, "the resource root to write or check")
        ->capture_default_str();
    app.add_flag("--check", check, "report stale, missing and extra files; write nothing");
    app.add_flag("--summary", summary, "print the balance figures the curves give");
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(curvesPath, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << curvesPath << "\n";
        return 2;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto curves = engine::ParseJson(text, &error);
    if (!curves) {
        std::cerr << curvesPath << ": " << error << "\n";
        return 2;
    }
    const auto generation = contentgen::Generate(*curves, &error);
    if (!generation) {
        std::cerr << curvesPath << ": " << error << "\n";
        return 2;
    }
    // Tested before --check, so giving both flags prints the figures and returns 0 without looking
    // at the resource tree.
    if (summary) {
        try {
            std::cout << contentgen::BalanceModel(*generation).Summary();
        } catch (const std::exception& e) {
            std::cerr << "summary: " << e.what() << "\n";
            return 2;
        }
        return 0;
    }
    if (check) return Report(contentgen::CompareTree(*generation, resources));
    if (!contentgen::WriteTree(*generation, resources, &error)) {
        std::cerr << error << "\n";
        return 2;
    }
    // Counts all generated files, including those WriteTree left untouched because they already
    // matched.
    std::cout << "wrote " << generation->files.size() << " generated files below " << resources
              << "\n";
    return 0;
}
