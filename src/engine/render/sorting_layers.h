#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named drawing layers, back to front. A renderer's layer decides first, its order within the
// layer second. The game may replace the list at start-up; "Default" always exists.
class SortingLayers {
  public:
    // The value (back-to-front position) of a layer; unknown names are logged and give Default.
    static int ValueOf(std::string_view name);
    static bool Has(std::string_view name);
    static const std::string& NameOf(int value);
    static const std::vector<std::string>& Names() { return names_; }
    // Replaces the list; "Default" is added at the front when missing.
    static void Define(std::vector<std::string> backToFront);
    static int DefaultValue() { return ValueOf("Default"); }

  private:
    static inline std::vector<std::string> names_{"Background", "Default", "Foreground", "Effect",
                                                  "Text"};
};

}  // namespace engine
