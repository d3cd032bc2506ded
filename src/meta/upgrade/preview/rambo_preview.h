#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "meta/upgrade/preview/preview_parts.h"

// The gun in the preview hero's hands: its picture rides the rig's "gun" bone, and each shot
// sends a preview bullet from the rig's fire point straight ahead.
class BaseGunPreview : public engine::Component {
  public:
    static constexpr float kBulletSpeed = 10;
    int32_t id = -1;
    bool isPistol = false;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<PoolingPreviewController> pool;

    void Fire();
};

// The hero beside the weapons list. It holds the weapon the screen has selected and uses it on
// the dummy without end: a gun at its fire rate, a grenade every three seconds, a melee weapon
// at its attack rate. Weapon pictures are loaded by path when first held and kept, one per id.
// The picture is a small world of its own far from the menu's, seen by an inset camera drawn
// over the interface and kept on the screen rect `area`.
class RamboPreview : public engine::Component {
  public:
    enum class Holding { Nothing, Gun, Grenade, MeleeWeapon };
    static constexpr float kThrowInterval = 3;
    static constexpr engine::Vec2 kOrigin{1000, 1000};  // where the preview world lies
    static constexpr float kViewHalfHeight = 1.35f;
    static constexpr float kGroundY = -1.15f;  // below the origin
    static constexpr float kShootX = -0.85f, kMeleeX = -0.3f, kDummyX = 0.35f;

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<PoolingPreviewController> pool;
    engine::Ref<DummyPreview> dummy;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::ui::RectTransform> area;

    // Builds the preview (camera, hero, dummy, ground) in the scene, drawn inside `screenArea`.
    static RamboPreview& Build(engine::Scene& scene, engine::ui::RectTransform& screenArea);

    // A panel that can lie over the weapons screen (the shop): while it is shown the preview,
    // which draws over the whole interface, hides. Kept until the panel is destroyed.
    static void AddCover(engine::Component& panel);

    void EquipGun(int32_t id);
    void EquipGrenade(int32_t id);
    void EquipMeleeWeapon(int32_t id);

    Holding Held() const { return holding_; }
    int32_t HeldId() const { return heldId_; }
    // Seconds between two uses of the held weapon.
    float UseInterval() const { return interval_; }
    int Uses() const { return uses_; }
    BaseGunPreview* Gun() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    engine::GameObject& WeaponPicture(const std::string& path, const std::string& art,
                                      const std::string& bone);
    void Hold(Holding holding, int32_t id, engine::GameObject* picture, float interval);
    void Use();
    void OnRigEvent(const engine::Event& event);
    void PlayOnce(const std::string& animation);

    static bool IsCovered();

    inline static std::vector<engine::Ref<engine::Component>> covers_;
    std::map<std::string, engine::Ref<engine::GameObject>> pictures_;
    engine::Ref<engine::GameObject> shown_;
    Holding holding_ = Holding::Nothing;
    int32_t heldId_ = -1;
    float interval_ = 1, untilNext_ = 0;
    int uses_ = 0;
    std::string idle_ = "idleRifle", melee_ = "knife";
    std::string grenadeArt_;
};
