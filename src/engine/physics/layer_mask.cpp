/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and masks by
 * scanning it. Names() builds the table on first use, and the setter, the lookups and the reset
 * all go through it, so a rename shows in the next lookup. The collision matrix is separate and
 * holds one 32-bit row per layer.
 */
#include "engine/physics/layer_mask.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {

std::array<std::string, kLayerCount> BuiltInNames() {
    std::array<std::string, kLayerCount> names;
    names[kDefaultLayer] = "Default";
    names[kIgnoreRaycastLayer] = "Ignore Raycast";
    return names;
}

std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        spdlog::warn("layer {} is out of range 0-31: name \"{}\" ignored", layer, name);
        return;
    }
    const int existing = NameToLayer(name);
    if (!name.empty() && existing >= 0 && existing != layer)
        spdlog::warn("layer name \"{}\" is already layer {}; lookups find that one", name,
                     existing);
    Names()[layer] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 1 under the built-in names.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Names()[layer] : none;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            spdlog::warn("unknown layer name \"{}\" left out of a mask", n);
        else
            mask = mask | Of(layer);
    }
    return mask;
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltInNames();
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        spdlog::warn("layer collision {}-{} ignored: layers are 0-31", a, b);
        return;
    }
    if (collide) {
        // Both rows change together so that Collides(a, b) equals Collides(b, a): a = 3, b = 5
        // sets bit 5 of row 3 and bit 3 of row 5.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

}  // namespace engine
