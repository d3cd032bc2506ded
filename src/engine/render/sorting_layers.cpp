/*
 * Keeps the ordered list of layer names and converts between a name and its index. Define changes
 * what an index means, so it belongs before renderers store their layer values.
 */
#include "engine/render/sorting_layers.h"

#include <spdlog/spdlog.h>
#include <algorithm>

namespace engine {

bool SortingLayers::Has(std::string_view name) {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::ValueOf(std::string_view name) {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    spdlog::warn("unknown sorting layer \"{}\": using Default", name);
    // The search succeeds because Define keeps "Default" in the list; with the built-in names it
    // gives 1.
    return static_cast<int>(std::find(names_.begin(), names_.end(), "Default") - names_.begin());
}

const std::string& SortingLayers::NameOf(int value) {
    // A static string, so that the reference returned for an out-of-range value stays valid.
    static const std::string none;
    return value >= 0 && value < static_cast<int>(names_.size()) ? names_[value] : none;
}

void SortingLayers::Define(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    names_ = std::move(backToFront);
}

}  // namespace engine
