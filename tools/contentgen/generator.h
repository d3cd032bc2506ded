#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace contentgen {

// One generated resource: its path below the resource root (with extension) and its content.
struct GeneratedFile {
    std::string path;
    engine::Json json;
    std::string text;
};

struct Generation {
    std::vector<GeneratedFile> files;  // sorted by path
    // Directories below the resource root that hold nothing but generated files.
    std::vector<std::string> ownedDirectories;

    const GeneratedFile* Find(const std::string& path) const;
};

// Builds every generated resource (per-level stats assets and the tables derived from the same
// curves) from the curves document. Nothing on a fault in the document, with the reason (and
// where it is) in `error`.
std::optional<Generation> Generate(const engine::Json& curves, std::string* error = nullptr);

// A stats-asset path pattern with "{0}", "{1}" ... replaced by the arguments; nothing when the
// pattern is malformed or names an argument that is not given.
std::optional<std::string> FormatPattern(const std::string& pattern, const std::vector<int>& args);

// Resource text of a JSON document: two-space indentation and a final newline.
std::string ResourceText(const engine::Json& json);

}  // namespace contentgen
