#pragma once

#include <string>
#include <string_view>

namespace engine {

// Invariant case mapping: ASCII letters only, whatever the locale; other bytes (including
// UTF-8 sequences) are kept as they are.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

}  // namespace engine
