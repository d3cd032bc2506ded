/*
 * Maps resource paths to files under one root and reads them as text or JSON. Find does the
 * checking and lookup and reports a reason instead of logging; the Try methods pass that reason
 * on, and their callers decide whether to warn or throw. The root must be set before lookups,
 * since an empty root finds nothing.
 */
#include "engine/resources/resources.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::span<const std::string_view> Extensions(ResourceKind kind) {
    static constexpr std::string_view text[] = {".json", ".tmj", ".txt"};
    static constexpr std::string_view image[] = {".png"};
    static constexpr std::string_view audio[] = {".wav", ".ogg"};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Image:
            return image;
        case ResourceKind::Audio:
            return audio;
    }
    return {};
}

// Why a resource path is malformed, or null when it is well formed.
const char* Malformed(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
    if (path.front() == '/') return "it is absolute";
    // Walks the segments between slashes; both "a//b" and a trailing slash as in "a/" give an
    // empty segment.
    for (size_t start = 0;;) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "it has an empty segment";
        if (segment == "..") return "it contains \"..\"";
        if (end == path.size()) return nullptr;
        start = end + 1;
    }
}

bool CarriesExtension(std::string_view path, std::span<const std::string_view> extensions) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    // For text, "map.v2" has the unlisted ending ".v2" and still gets the known extensions tried.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos &&
           std::find(extensions.begin(), extensions.end(), name.substr(dot)) != extensions.end();
}

// Compares whole path components, so /data2/a is not inside /data. Both paths must already be
// canonical, as links and dots are not resolved here.
bool IsInside(const fs::path& file, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    std::error_code ec;
    // The root is stored in resolved form because Find compares canonical file paths against it.
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec || !fs::is_directory(root_, ec))
        spdlog::warn("Resources: the root {:?} is not a folder", root.string());
    // Cache keys hold only type and path, so entries from the former root would otherwise be
    // served for the new one.
    cache_.clear();
}

Resources::Lookup Resources::Find(std::string_view path, ResourceKind kind) const {
    if (const char* why = Malformed(path))
        return {std::nullopt, std::string("refused: ") + why, true};
    if (root_.empty()) return {std::nullopt, "no resource root is set", false};

    const auto extensions = Extensions(kind);
    const bool carried = CarriesExtension(path, extensions);
    const std::string base(path);
    // A path with its own extension gets one try; otherwise the first listed extension that exists
    // wins, so "a.json" hides "a.txt".
    for (size_t i = 0; i < (carried ? 1 : extensions.size()); ++i) {
        const fs::path file = root_ / (carried ? base : base + std::string(extensions[i]));
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        // Links are resolved before the containment check, since a link below the root can point
        // elsewhere.
        fs::path real = fs::canonical(file, ec);
        if (ec) continue;
        if (!IsInside(real, root_))
            return {std::nullopt,
                    fmt::format("refused: it resolves outside the resource root, to {:?}",
                                real.string()),
                    true};
        return {std::move(real), {}, false};
    }
    std::string problem = fmt::format("not found: no file {:?}", (root_ / base).string());
    if (!carried) problem += fmt::format(" with {}", fmt::join(extensions, ", "));
    return {std::nullopt, std::move(problem), false};
}

std::optional<fs::path> Resources::Resolve(std::string_view path, ResourceKind kind) const {
    Lookup found = Find(path, kind);
    // Only refusals are logged here; a file that is merely absent gives an empty result.
    if (found.refused) Warn(path, found.problem);
    return std::move(found.file);
}

bool Resources::Exists(std::string_view path, ResourceKind kind) const {
    return Resolve(path, kind).has_value();
}

std::optional<std::string> Resources::TryText(std::string_view path, std::string& problem,
                                              fs::path& file) const {
    Lookup found = Find(path, ResourceKind::Text);
    if (!found.file) {
        problem = std::move(found.problem);
        return std::nullopt;
    }
    // Set before reading, so the message can name the resolved file even when the read fails.
    file = std::move(*found.file);
    auto text = ReadFile(file);
    if (!text) problem = fmt::format("cannot read {:?}", file.string());
    return text;
}

std::optional<Json> Resources::TryJson(std::string_view path, std::string& problem) const {
    fs::path file;
    const auto text = TryText(path, problem, file);
    if (!text) return std::nullopt;
    std::string error;
    auto json = ParseJson(*text, &error);
    // Names the resolved file, since the path alone does not tell which extension matched.
    if (!json) problem = fmt::format("{:?} is not valid JSON: {}", file.string(), error);
    return json;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    std::string problem;
    fs::path file;
    auto text = TryText(path, problem, file);
    if (!text) Warn(path, problem);
    return text;
}

std::optional<Json> Resources::LoadJson(std::string_view path) const {
    std::string problem;
    auto json = TryJson(path, problem);
    if (!json) Warn(path, problem);
    return json;
}

Json Resources::RequireJson(std::string_view path) const {
    std::string problem;
    auto json = TryJson(path, problem);
    // The reason from TryJson goes into the exception instead of the log.
    if (!json) throw ResourceError(fmt::format("required resource {:?}: {}", path, problem));
    return std::move(*json);
}

void Resources::Warn(std::string_view path, std::string_view problem) {
    spdlog::warn("Resources: {:?}: {}", path, problem);
}

Resources& resources() {
    // Built on the first call; its root stays empty until SetRoot is called.
    static Resources instance;
    return instance;
}

}  // namespace engine
