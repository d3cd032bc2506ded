#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

enum class FieldType { Float, Int, Bool };

struct AssetField {
    std::string name;
    FieldType type = FieldType::Float;
};

// A per-level stats asset kind (SO_GunStats, SO_BossVenomStats, ...) with its serialised fields
// in the order the kind declares them, base kind first.
struct AssetKind {
    std::string name;
    std::vector<AssetField> fields;
};

// Every kind the game loads; nullptr for an unknown name.
const AssetKind* FindAssetKind(std::string_view name);
const std::vector<AssetKind>& AssetKinds();

}  // namespace contentgen
