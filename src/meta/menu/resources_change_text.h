#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

// The floating amount that rises from a resource text when the purse changes: green
// "+{0:n0}" for a receipt, red "-{0:n0}" for a spend. It drifts up and fades over kSeconds,
// then hides itself, going back to the shared pool of Header.
class ResourcesChangeText : public engine::Component {
  public:
    static constexpr float kSeconds = 1.2f;
    static constexpr float kRise = 46;  // interface units over the whole flight

    static ResourcesChangeText& Create(engine::Scene& scene, engine::Transform& parent);
    // Shown at `parent`'s centre, from the start of its flight.
    void Show(engine::Transform& parent, bool received, int32_t amount);
    const engine::ui::Text* Label() const { return text_.Get(); }

    void Update() override;

  private:
    engine::Ref<engine::ui::Text> text_;
    float age_ = 0;
};
