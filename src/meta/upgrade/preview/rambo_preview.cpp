/*
 * Builds a small world with a hero and a target dummy, then has the hero use the held weapon on
 * the dummy again and again. The Equip methods choose an idle animation, an interval and, for guns
 * and melee weapons, a picture, and hand them to Hold. Update counts the interval down and calls
 * Use, which starts the attack animation. A gun fires from Use itself, while a grenade or a melee
 * blow waits for the rig's event in OnRigEvent. LateUpdate keeps the camera on its screen rect.
 * Build comes first, since it fills the references the other methods test.
 */
#include "meta/upgrade/preview/rambo_preview.h"

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "meta/popup.h"
#include "weapons/gun_table.h"

namespace SV = framework::StaticValue;
using engine::GameObject;
using engine::Vec2;
using framework::templates::Art;
using framework::templates::Child;

namespace {

constexpr int kBodyTrack = 0;
// Shapes the arc as well as its length: OnRigEvent derives the throw velocity from it, so a longer
// flight is slower across and higher.
constexpr float kThrowFlightSeconds = 0.65f;
constexpr float kMinInterval = 0.08f;  // the fastest gun still shows separate shots

// Attacks a second as a wait between uses; a rate of 0 (a broken table) uses once a second.
float IntervalOf(float perSecond) {
    // A rate of 5 gives 0.2 s; a rate of 20 would give 0.05 s and is held at 0.08 s. A negative
    // rate also falls to 1 s.
    return perSecond > 0 ? std::max(1 / perSecond, kMinInterval) : 1;
}

}  // namespace

// The bullet has no vertical speed and flies towards positive x, so the dummy has to stand to the
// right at muzzle height. Without a "fire_point" bone it starts at this object's own position.
void BaseGunPreview::Fire() {
    engine::SkeletonAnimation* rig = skeleton.Get();
    PoolingPreviewController* bullets = pool.Get();
    if (!rig || !bullets) return;
    const engine::Bone* point = rig->GetSkeleton().FindBone("fire_point");
    const Vec2 from = point ? rig->BoneWorldPosition(*point) : transform().Position();
    bullets->TakeBullet(from, {kBulletSpeed, 0});
}

RamboPreview& RamboPreview::Build(engine::Scene& scene, engine::ui::RectTransform& screenArea) {
    GameObject& root = scene.CreateObject("Weapon Preview");
    root.transform().SetPosition(kOrigin);
    auto& self = root.AddComponent<RamboPreview>();
    self.area = engine::Ref<engine::ui::RectTransform>(&screenArea);

    auto& camera = Child(root, "Preview Camera").AddComponent<engine::Camera>();
    camera.drawOverInterface = true;
    camera.clearBackground = false;
    camera.depth = 100;
    // This is half the visible height: 2.7 units are seen in all, so with the camera at the root
    // the ground at -1.15 lies 0.2 above the lower edge.
    camera.orthographicSize = kViewHalfHeight;
    self.camera = engine::Ref<engine::Camera>(&camera);

    auto& ground = Child(root, "Ground", {0, kGroundY})
                       .AddComponent<engine::SpriteRenderer>(Art("Art/Menu/preview_ground"));
    ground.SetSortingLayer("Background");

    auto& pool = root.AddComponent<PoolingPreviewController>();
    self.pool = engine::Ref<PoolingPreviewController>(&pool);

    GameObject& dummyObject = Child(root, "Dummy", {kDummyX, kGroundY});
    dummyObject.SetTag(SV::TAG_ENEMY);
    auto& dummy = dummyObject.AddComponent<DummyPreview>();
    GameObject& dummyBody = Child(dummyObject, "Body");
    dummy.body = engine::Ref<engine::SpriteRenderer>(
        &dummyBody.AddComponent<engine::SpriteRenderer>(Art("Art/Menu/preview_dummy")));
    // The hit box stands on the ground like the picture: centred at half its height.
    dummy.halfSize = {0.28f, 0.8f};
    // The object moves up to the centre of its hit box, 0.35 below the origin, and the picture
    // moves down by the same 0.8 to stay on the ground. The box then spans -1.15 to 0.45, and a
    // change of halfSize must come before these lines.
    dummyObject.transform().SetPosition(kOrigin + Vec2{kDummyX, kGroundY + dummy.halfSize.y});
    dummyBody.transform().SetLocalPosition({0, -dummy.halfSize.y});
    dummy.speechPoint = {0, dummy.halfSize.y + 0.2f};
    auto& speech = Child(dummyObject, "Speech").AddComponent<engine::TextRenderer>();
    speech.fontSize = 2.0f;
    speech.style.outlineWidth = 0.12f;
    speech.SetSortingLayer("Text");
    speech.gameObject().SetActive(false);
    dummy.speech = engine::Ref<engine::TextRenderer>(&speech);
    pool.targets.emplace_back(&dummy);
    self.dummy = engine::Ref<DummyPreview>(&dummy);

    GameObject& hero = Child(root, "Hero", {kShootX, kGroundY});
    auto& skeleton = hero.AddComponent<engine::SkeletonAnimation>(
        engine::LoadRigResource("Rig/soldier"), "default");
    hero.AddComponent<engine::SkeletonRenderer>();
    self.skeleton = engine::Ref<engine::SkeletonAnimation>(&skeleton);
    // The callback holds a plain reference to self, so it must not be called after this component
    // is gone.
    skeleton.State().AddListener(
        self,
        {.event = [&self](engine::TrackEntry&, const engine::Event& e) { self.OnRigEvent(e); }});
    skeleton.State().SetAnimation(kBodyTrack, self.idle_, true);
    return self;
}

// Pictures are kept by path, so art and bone count only when the path is first asked for. A new
// picture starts inactive and Hold shows it.
GameObject& RamboPreview::WeaponPicture(const std::string& path, const std::string& art,
                                        const std::string& bone) {
    // An entry whose object has been destroyed fails the second test; the picture is then made
    // again and the entry overwritten.
    if (const auto it = pictures_.find(path); it != pictures_.end() && it->second)
        return *it->second;
    GameObject& picture = scene().CreateObject(path, &transform());
    auto& sprite = Child(picture, "Sprite").AddComponent<engine::SpriteRenderer>(Art(art));
    sprite.sortingOrder = 5;
    picture.AddComponent<engine::BoneFollower>(skeleton, bone);
    picture.SetActive(false);
    pictures_[path] = engine::Ref<GameObject>(&picture);
    return picture;
}

// The caller must set idle_ first, because the rig starts that animation here. A null picture is
// allowed and leaves the hands empty.
void RamboPreview::Hold(Holding holding, int32_t id, GameObject* picture, float interval) {
    if (GameObject* old = shown_.Get(); old && old != picture) old->SetActive(false);
    shown_ = engine::Ref<GameObject>(picture);
    if (picture) picture->SetActive(true);
    holding_ = holding;
    heldId_ = id;
    interval_ = interval;
    // A switch can shorten the current wait but not lengthen it: with 2.5 s left of a grenade's
    // wait, a gun of 0.2 s is used after 0.2 s. The first weapon finds 0 here and is used on the
    // next Update.
    untilNext_ = std::min(untilNext_, interval);
    if (PoolingPreviewController* p = pool.Get()) p->ReturnAll();
    const float x = holding == Holding::MeleeWeapon ? kMeleeX : kShootX;
    if (engine::SkeletonAnimation* rig = skeleton.Get()) {
        rig->transform().SetPosition(kOrigin + Vec2{x, kGroundY});
        rig->State().SetAnimation(kBodyTrack, idle_, true);
    }
}

void RamboPreview::EquipGun(int32_t id) {
    const GunInfo* info = FindGunInfo(id);
    const int32_t level =
        GameData::playerGuns ? std::max(GameData::playerGuns->GetGunLevel(id), 1) : 1;
    const float rate =
        GameData::staticGunData ? GameData::staticGunData->GetFireRate(id, level) : 1;
    GameObject& picture =
        WeaponPicture(SV::PATH_GUN_PREVIEW + ("gun_preview_" + std::to_string(id)),
                      SV::PATH_SPRITE_GUN + std::to_string(id), "gun");
    auto* gun = picture.GetComponent<BaseGunPreview>();
    // The picture outlives a change of weapon, so its gun component is added and wired once and
    // found again on later calls.
    if (!gun) {
        gun = &picture.AddComponent<BaseGunPreview>();
        gun->id = id;
        gun->isPistol = info && info->gunType == GunType::Pistol;
        gun->skeleton = skeleton;
        gun->pool = pool;
    }
    idle_ = gun->isPistol ? "idlePistol" : "idleRifle";
    Hold(Holding::Gun, id, &picture, IntervalOf(rate));
}

void RamboPreview::EquipGrenade(int32_t id) {
    // Kept for the release: the grenade is made only when the throw event arrives.
    grenadeArt_ = SV::PATH_SPRITE_GRENADE + std::to_string(id);
    idle_ = "idleRifle";
    Hold(Holding::Grenade, id, nullptr, kThrowInterval);
}

void RamboPreview::EquipMeleeWeapon(int32_t id) {
    const int32_t level = GameData::playerMeleeWeapons
                              ? std::max(GameData::playerMeleeWeapons->GetMeleeWeaponLevel(id), 1)
                              : 1;
    const auto stats = GameData::staticMeleeWeaponData
                           ? GameData::staticMeleeWeaponData->GetBaseStats(id, level)
                           : nullptr;
    // Each name is also the animation Use plays; an id other than the pan's or guitar's swings as
    // a knife.
    melee_ = id == SV::MELEE_WEAPON_ID_PAN      ? "pan"
             : id == SV::MELEE_WEAPON_ID_GUITAR ? "guitar"
                                                : "knife";
    idle_ = "idleRifle";
    GameObject& picture = WeaponPicture(
        SV::PATH_MELEE_WEAPON_PREVIEW + ("melee_weapon_preview_" + std::to_string(id)),
        SV::PATH_SPRITE_MELEE_WEAPON + std::to_string(id), "melee");
    Hold(Holding::MeleeWeapon, id, &picture, IntervalOf(stats ? stats->AttackTimePerSecond() : 1));
}

BaseGunPreview* RamboPreview::Gun() const {
    GameObject* picture = shown_.Get();
    return holding_ == Holding::Gun && picture ? picture->GetComponent<BaseGunPreview>() : nullptr;
}

void RamboPreview::OnEnable() {
    // The first call can come while Build is still adding the component, before a camera is set.
    if (engine::Camera* c = camera.Get()) c->SetEnabled(true);
}

void RamboPreview::OnDisable() {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(false);
    if (PoolingPreviewController* p = pool.Get()) p->ReturnAll();
}

void RamboPreview::Update() {
    if (holding_ == Holding::Nothing) return;
    untilNext_ -= engine::Time::deltaTime();
    if (untilNext_ > 0) return;
    // Adding the interval carries the overshoot over and keeps the average rate: at 0.2 s, a frame
    // that ends at -0.03 leaves 0.17 to wait.
    untilNext_ += interval_;
    if (untilNext_ < 0) untilNext_ = interval_;  // a long frame does not queue a burst
    Use();
}

void RamboPreview::PlayOnce(const std::string& animation) {
    engine::SkeletonAnimation* rig = skeleton.Get();
    if (!rig) return;
    // Replaces an attack still playing, so a fast gun restarts its animation with each shot; the
    // idle queued next takes over after the last.
    rig->State().SetAnimation(kBodyTrack, animation, false);
    rig->State().AddAnimation(kBodyTrack, idle_, true, 0);
}

void RamboPreview::Use() {
    ++uses_;
    switch (holding_) {
        case Holding::Gun:
            PlayOnce(idle_ == "idlePistol" ? "shootPistol" : "shootRifle");
            if (BaseGunPreview* gun = Gun()) gun->Fire();
            break;
        case Holding::Grenade:
            PlayOnce("throwGrenade");  // released on the rig's throw event
            break;
        case Holding::MeleeWeapon:
            PlayOnce(melee_);  // lands on the rig's attack event
            break;
        case Holding::Nothing:
            break;
    }
}

void RamboPreview::OnRigEvent(const engine::Event& event) {
    engine::SkeletonAnimation* rig = skeleton.Get();
    if (!rig) return;
    // The holding test drops an event that belongs to a weapon no longer held.
    if (event.Name() == "eventThrowGrenade" && holding_ == Holding::Grenade) {
        PoolingPreviewController* grenades = pool.Get();
        DummyPreview* target = dummy.Get();
        if (!grenades || !target) return;
        const engine::Bone* hand = rig->GetSkeleton().FindBone("grenade");
        const Vec2 from = hand ? rig->BoneWorldPosition(*hand) : rig->transform().Position();
        // An arc that comes down on the dummy's chest after the flight time.
        const Vec2 to = target->transform().Position();
        const float t = kThrowFlightSeconds;
        // Solves to = from + v * t + g * t * t / 2 for v. Between points of equal height, 0.65 s
        // at -9.8 needs an upward speed of 3.185; 1.2 units across need about 1.85.
        const Vec2 velocity{(to.x - from.x) / t,
                            (to.y - from.y - 0.5f * BaseGrenadePreview::kGravity * t * t) / t};
        BaseGrenadePreview& grenade = grenades->TakeGrenade(grenadeArt_, from, velocity);
        // The ground is given in world coordinates, 998.85 here, as the grenade is not placed
        // relative to the root.
        grenade.groundY = kOrigin.y + kGroundY;
    } else if (event.Name() == "eventMeleeAttack" && holding_ == Holding::MeleeWeapon) {
        if (DummyPreview* target = dummy.Get()) target->Hit();
    }
}

void RamboPreview::AddCover(engine::Component& panel) {
    // The list is shared by all previews, and destroyed panels leave it only here, so IsCovered
    // still has to test each reference.
    std::erase_if(covers_, [](const auto& c) { return !c; });
    covers_.emplace_back(&panel);
}

// The inset draws over the whole interface, so a dialog or a panel over the screen hides it.
bool RamboPreview::IsCovered() {
    const Popup* popup = Popup::Instance();
    if (popup && popup->IsShowing()) return true;
    return std::any_of(covers_.begin(), covers_.end(),
                       [](const auto& c) { return c && c->gameObject().ActiveInHierarchy(); });
}

void RamboPreview::LateUpdate() {
    engine::Camera* c = camera.Get();
    const engine::ui::RectTransform* rect = area.Get();
    if (!c || !rect) return;
    const bool shown = rect->gameObject().ActiveInHierarchy() && !IsCovered();
    c->SetEnabled(shown);
    if (!shown) return;
    const engine::ui::UiRect px = rect->ScreenRect();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The rect's y is turned over for the viewport: on a screen 1000 high, a rect at y 200 with
    // height 300 gets 1 - 0.5 = 0.5.
    c->viewport = {px.x / w, 1 - (px.y + px.h) / h, px.w / w, px.h / h};
}
