#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// A star box of the shown map. Its three looks are named as the box animations are: "normal"
// (not enough stars), "ready" (claimable: it shakes and glows, looping) and "opened" (claimed).
// The looks that do not loop show their end pose at once.
class CampaignBoxReward : public engine::Component {
  public:
    static constexpr const char* kNormal = "normal";
    static constexpr const char* kReady = "ready";
    static constexpr const char* kOpened = "opened";

    int32_t index = 0;
    int32_t requireStar = 0;

    static CampaignBoxReward& Create(engine::Scene& scene, engine::Transform& parent, int32_t index,
                                     engine::Vec2 position);
    static int32_t RequireStar(int32_t index) { return 8 * (index + 1); }

    // The look for the box's claimed flag and the map's stars.
    void Load(bool claimed, int32_t mapStars);
    // Posts ClaimCampaignBox with the index.
    void Claim();

    const std::string& Animation() const { return animation_; }
    bool IsLooping() const { return loop_; }
    bool IsClaimable() const;
    engine::ui::Button* GetButton() const { return button_.Get(); }

    void Update() override;

  private:
    void Play(const char* animation, bool loop);

    engine::Ref<engine::ui::Button> button_;
    engine::Ref<engine::ui::Image> art_, glow_;
    engine::Ref<engine::ui::Text> need_;
    std::string animation_;
    bool loop_ = false;
    float time_ = 0;
};
