#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "contentgen/generator.h"

namespace contentgen {

// How the files below a resource root differ from a generation. Paths are relative to the root.
struct TreeReport {
    std::vector<std::string> stale;    // present with other content
    std::vector<std::string> missing;  // generated but absent
    std::vector<std::string> extra;    // in an owned directory but not generated

    bool IsClean() const { return stale.empty() && missing.empty() && extra.empty(); }
};

TreeReport CompareTree(const Generation& generation, const std::filesystem::path& root);

// Brings the tree up to date: writes missing and stale files, removes extra ones (and owned
// directories left empty). False with a message in `error` when the file system refuses.
bool WriteTree(const Generation& generation, const std::filesystem::path& root,
               std::string* error = nullptr);

}  // namespace contentgen
