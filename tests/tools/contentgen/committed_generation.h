/*
 * Parses the committed curves, runs the generator on them and keeps the result in a function-local
 * static that callers share by const reference.
 */
#pragma once

#include <gtest/gtest.h>

#include "content_files.h"
#include "contentgen/generator.h"

namespace content_test {

// The generation of the committed curves document, made once per test program.
inline const contentgen::Generation& CommittedGeneration() {
    static const contentgen::Generation generation = [] {
        const auto text =
            ReadText(std::filesystem::path(BRINDLE_SOURCE_DIR) / "tools/contentgen/curves.json");
        std::string error;
        const auto curves = text ? engine::ParseJson(*text, &error) : std::nullopt;
        auto generated = curves ? contentgen::Generate(*curves, &error) : std::nullopt;
        if (!generated) ADD_FAILURE() << "tools/contentgen/curves.json: " << error;
        // A failure yields an empty Generation and is reported just in the test that called first,
        // so later callers must check what they get.
        return generated ? std::move(*generated) : contentgen::Generation{};
    }();
    return generation;
}

}  // namespace content_test
