#pragma once

// Helpers to read resource files, shared by the content tests. Tables are read with the game's
// own records (src/data), so a table the game cannot read fails here.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace content_test {

inline const std::filesystem::path kResources =
    std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource by its resource path ("JSON/Mix/tips"), parsed; nothing when absent or broken.
inline std::optional<engine::Json> ReadResource(const std::string& resourcePath,
                                                std::string* error = nullptr) {
    const auto text = ReadText(kResources / (resourcePath + ".json"));
    if (!text) {
        if (error) *error = "missing";
        return std::nullopt;
    }
    return engine::ParseJson(*text, error);
}

// Reads `json` as a T and checks that writing it back gives the same document up to key order:
// every key is a field of T, every field of T is present and every value has its field's type.
template <class T>
::testing::AssertionResult ReadsExactlyAs(const engine::Json& json, T* out = nullptr) {
    std::string error;
    const auto value = engine::FromJson<T>(json, &error);
    if (!value) return ::testing::AssertionFailure() << error << " in " << json.dump();
    const engine::Json back = *value;
    // nlohmann::json keeps keys sorted: comparing in it ignores key order.
    if (nlohmann::json::parse(back.dump()) != nlohmann::json::parse(json.dump()))
        return ::testing::AssertionFailure()
               << "fields differ from the record:\n  file:   " << json.dump()
               << "\n  record: " << back.dump();
    if (out) *out = *value;
    return ::testing::AssertionSuccess();
}

}  // namespace content_test
