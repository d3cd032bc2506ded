#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

// A set of layers: bit n stands for layer n. Layer names are project-wide; the game names its
// layers once at start-up and looks their numbers up by name.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    // Masks are routinely written as bits, so the conversion is implicit.
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return value | o.value; }
    constexpr LayerMask operator&(LayerMask o) const { return value & o.value; }
    constexpr LayerMask operator~() const { return ~value; }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask All() { return 0xFFFFFFFFu; }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
    }

    // Names a layer (0–31). Layer 0 is "Default" and layer 2 "Ignore Raycast" until renamed.
    static void SetLayerName(int layer, std::string name);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Back to the two built-in names (tests).
    static void ResetLayerNames();
};

// What queries search unless told otherwise: every layer except "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};

// Which layers collide with which. Symmetric; every pair collides until told otherwise.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

    bool Collides(int a, int b) const {
        return a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount &&
               ((rows_[a] >> b) & 1u) != 0;
    }
    void SetCollides(int a, int b, bool collide);
    // The layers that layer collides with.
    LayerMask CollisionMask(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask(rows_[layer]) : LayerMask();
    }
    bool operator==(const LayerCollisionMatrix&) const = default;

  private:
    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine
