/*
 * Assembles the whole in-game canvas in one pass. Build puts a UIController on the canvas and
 * hands it to a helper per screen area; the helpers create widgets and store handles to them in
 * the controller's fields. Touch controls go through Builder, which sizes a slot from the control
 * layout and registers it with HudControls, and the layout is applied once at the end. Parts that
 * appear only at some moment of play are built complete and then deactivated, so showing them
 * later needs no construction. During play this code acts only through the button callbacks, which
 * forward to the controller or to a panel's own component.
 */
#include "modes/ingame_hud.h"

#include <algorithm>
#include <string>

#include "build_settings.h"
#include "data/game_enums.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "modes/hud_controls.h"
#include "modes/hud_motion.h"
#include "modes/ui_controller.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

const Color kGold = Color::FromRgba8(255, 214, 74);
const Color kWarningRed = Color::FromRgba8(255, 70, 50);
// Growth of an action button while pressed: a disc of 100 goes to 112.
constexpr float kPressedSizeRatio = 1.12f;
// Icons sit inside their disc.
constexpr Vec2 kIconMin{0.2f, 0.2f}, kIconMax{0.8f, 0.8f};

// Counts the kinds by the last enumerator, so Critical must stay last and the values must run from
// 0 without gaps. A kind added after it would get no icon.
constexpr int kBoosterKinds = static_cast<int>(BoosterType::Critical) + 1;

// Lets the compiler deduce T, so a freshly built widget can be stored in a controller field
// without spelling out its type.
template <class T>
Ref<T> RefTo(T& target) {
    return Ref<T>(target);
}

// An invisible container stretched over its parent. Children can be anchored as if they sat in the
// parent itself, and the whole group is shown or hidden by one object.
ui::RectTransform& Node(Scene& scene, Transform& parent, std::string name) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, std::move(name), parent);
    rt.Stretch();
    return rt;
}

// A picture of fixed size at an anchor, unlike Inset, whose size follows the parent. The y axis
// runs downwards, so {0, 0} is the top-left corner and a positive y offset moves down.
ui::Image& Art(Scene& scene, Transform& parent, std::string name, std::string drawable, Vec2 anchor,
               Vec2 size, Vec2 position = {}) {
    return ub::Picture(scene, parent, std::move(name), std::move(drawable), anchor, size, position);
}

// A picture filling part of its parent, by anchors.
ui::Image& Inset(Scene& scene, Transform& parent, std::string name, std::string drawable,
                 Vec2 min = {0, 0}, Vec2 max = {1, 1}) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, std::move(name), parent);
    rt.SetAnchors(min, max);
    // With no size delta the rectangle is exactly the span between the anchors, so the picture
    // keeps its share when the parent is resized.
    rt.SetSizeDelta({0, 0});
    auto& image = rt.gameObject().AddComponent<ui::Image>(std::move(drawable));
    // Insets are decoration by default and let touches through; a caller that wants them, like the
    // auto-fire toggle, turns this on again.
    image.SetRaycastTarget(false);
    return image;
}

ui::Text& Caption(Scene& scene, Transform& parent, std::string name, std::string text, float size,
                  Vec2 anchor, Vec2 box, Vec2 position = {},
                  ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    auto& label = ub::Label(scene, parent, std::move(name), std::move(text), size, anchor, box,
                            position, align);
    // The dark outline keeps captions readable over any scenery behind the HUD.
    label.SetOutline(Color{0.03f, 0.04f, 0.08f, 1}, 3);
    return label;
}

// A label just under its parent (a count under its button).
ui::Text& Under(Scene& scene, Transform& parent, std::string name, std::string text) {
    ui::Text& label =
        Caption(scene, parent, std::move(name), std::move(text), 28, {0.5f, 1}, {120, 36}, {0, 2});
    // The label is anchored to the parent's bottom edge and its own top edge is the pivot, so it
    // hangs 2 below the parent whatever the parent's height.
    label.GetRectTransform()->SetPivot({0.5f, 0});
    return label;
}

// The result points into the layout's own list rather than to a copy, and is null when no button
// has that name.
const OnScreenControls::ScreenButton* FindButton(const OnScreenControls& layout,
                                                 const std::string& control) {
    const auto& buttons = layout.Buttons();
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& b) { return b.name == control; });
    return it == buttons.end() ? nullptr : &*it;
}

// Full width of a control's disc: a radius of 60 gives 120. A name missing from the layout falls
// back to 96, so the widget still gets a usable size.
float Diameter(const OnScreenControls& layout, const std::string& control) {
    const auto* button = FindButton(layout, control);
    return button ? 2 * button->radiusPixels : 96;
}

// The key or gamepad button of a control, on a dark chip over the slot's top-left corner.
ui::Text& Glyph(Scene& scene, Transform& slot) {
    ui::RectTransform& chip = ui::CreateUiObject(scene, "Key", slot);
    chip.SetAnchors({0, 0}, {0, 0});
    // Puts the corner of the slot about a third of the way into the chip: of its 62 by 30, some
    // 21.7 stick out to the left and 10.5 above, and the rest overlaps the slot.
    chip.SetPivot({0.35f, 0.35f});
    chip.SetSizeDelta({62, 30});
    chip.gameObject()
        .AddComponent<ui::Image>("", Color{0.04f, 0.05f, 0.09f, 0.82f})
        .SetRaycastTarget(false);
    ui::Text& text = Caption(scene, chip.transform(), "Glyph", "", 22, {0.5f, 0.5f}, {62, 30});
    text.SetRaycastTarget(false);
    // The chip starts hidden with an empty text. The caller receives the text, not the chip, so
    // showing the glyph means activating the text's parent.
    chip.gameObject().SetActive(false);
    return text;
}

// Shares the scene, the control registry and the parent among the control helpers. Each helper
// makes the widgets first and registers them last.
struct Builder {
    Scene& scene;
    HudControls& controls;
    Transform& controlsRoot;
    // Initialised from `controls`, so it must stay declared after it; members are initialised in
    // declaration order. Callers give only the first three members.
    const OnScreenControls& layout = controls.Reference();

    // A touch control's slot, kept on its control by HudControls.
    ui::RectTransform& Slot(const std::string& control) {
        ui::RectTransform& rt = ui::CreateUiObject(scene, control, controlsRoot);
        // Only the size is set here. The position comes from HudControls, which is why a slot has
        // to be registered after it is made.
        rt.SetSizeDelta({Diameter(layout, control), Diameter(layout, control)});
        return rt;
    }

    void Stick(const std::string& control, bool attack) {
        ui::RectTransform& base = Slot(control);
        base.gameObject().AddComponent<ui::Image>("Art/Hud/stick_base").SetRaycastTarget(false);
        // The knob is a sibling of the base, not its child, so it can be moved without regard to
        // the base's rectangle. It is made second to lie on top.
        ui::RectTransform& knob = ui::CreateUiObject(scene, control + " Knob", controlsRoot);
        knob.gameObject().AddComponent<ui::Image>("Art/Hud/stick_knob").SetRaycastTarget(false);
        if (attack)
            Inset(scene, knob.transform(), "Shoot Mark", "Art/Hud/icon_shoot", kIconMin, kIconMax)
                .SetAlpha(0.85f);
        controls.AddStick(control, base, knob);
    }

    // Jump, fire, pause: a disc with its icon.
    GameObject& PlainButton(const std::string& control, const char* icon, bool touchOnly) {
        ui::RectTransform& slot = Slot(control);
        auto& disc = slot.gameObject().AddComponent<ui::Image>(HudControls::kButtonNormal);
        disc.SetRaycastTarget(false);
        Inset(scene, slot.transform(), "Icon", icon, kIconMin, kIconMax);
        // The disc is passed along so that HudControls can change its look; action buttons pass
        // null there because their own component does that.
        controls.AddButton(control, slot, touchOnly, &disc, &Glyph(scene, slot.transform()));
        return slot.gameObject();
    }

    // Grenade, switch gun, health booster: ButtonActionIngame looks on a disc centred in the
    // slot; the control under it takes the touches.
    ButtonActionIngame& ActionButton(const std::string& control, const char* icon) {
        ui::RectTransform& slot = Slot(control);
        // The picture is a child of the slot so that it can grow on a press while the slot, with
        // the key chip and the labels under it, keeps its size.
        ui::RectTransform& picture = ui::CreateUiObject(scene, "Picture", slot.transform());
        const float d = Diameter(layout, control);
        picture.SetSizeDelta({d, d});
        auto& image = picture.gameObject().AddComponent<ui::Image>(HudControls::kButtonNormal);
        auto& button = picture.gameObject().AddComponent<ui::Button>();
        // Keeps gamepad and keyboard focus from landing on a game control, where a confirm press
        // would trigger it.
        button.SetNavigable(false);
        // ButtonActionIngame swaps the sprites itself, so the button's own transition is switched
        // off to leave the image alone.
        button.SetTransition(ui::Selectable::Transition::None);
        auto& action = picture.gameObject().AddComponent<ButtonActionIngame>(button, image);
        action.icon = RefTo(Inset(scene, picture.transform(), "Icon", icon, kIconMin, kIconMax));
        action.sprNormal = HudControls::kButtonNormal;
        action.sprDisable = "Art/Hud/button_disabled";
        action.sizeNormal = d;
        // With a layout radius of 50, d is 100 and the pressed size 112. Sprites and sizes are all
        // filled in before Enable is called, so it finds them ready.
        action.sizePress = d * kPressedSizeRatio;
        action.catchesTouches = false;
        action.Enable();
        controls.AddButton(control, slot, false, nullptr, &Glyph(scene, slot.transform()));
        return action;
    }
};

void BuildHeroPanel(Scene& scene, Transform& panel, UIController& ui) {
    auto& badge =
        Art(scene, panel, "Level Badge", "Art/Hud/level_badge", {0, 0}, {132, 44}, {18, 18});
    ui.textLevelRambo =
        RefTo(Caption(scene, badge.transform(), "Level", "Lv: 0", 28, {0.5f, 0.5f}, {132, 44}));
    Art(scene, panel, "Heart", "Art/Hud/heart", {0, 0}, {50, 50}, {158, 15});
    auto& track = Art(scene, panel, "HP Bar", "Art/Hud/hp_track", {0, 0}, {330, 34}, {196, 23});
    // The track is stretched to the given 330 by 34 whatever the proportions of its drawing.
    track.SetPreserveAspect(false);
    // The anchors leave a border of about 4 on every side: 0.012 of 330 across and 0.118 of 34
    // down. Being a share of the track, the border follows it if the track is resized.
    auto& fill = Inset(scene, track.transform(), "HP Fill", "Art/Hud/hp_fill", {0.012f, 0.118f},
                       {0.988f, 0.882f});
    fill.SetFillMethod(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
    ui.hpPlayer = RefTo(fill);

    // One icon per booster kind, named by its number; the row packs the shown ones.
    ui::RectTransform& row = ui::CreateUiObject(scene, "Boosters", panel);
    // Wide enough for every kind at once: five kinds would need 280. Each step of 56 is an icon of
    // 48 and a gap of 8.
    row.Place({0, 0}, {kBoosterKinds * 56.0f, 48}, {196, 68});
    row.gameObject().AddComponent<HudRow>().spacing = 56;
    for (int type = 0; type < kBoosterKinds; ++type) {
        // All the frames are created at the same spot; HudRow spreads them out. The number doubles
        // as the object's name and the suffix of the icon's resource path.
        auto& frame = Art(scene, row.transform(), std::to_string(type), "Art/Hud/booster_frame",
                          {0, 0}, {48, 48});
        Inset(scene, frame.transform(), "Icon",
              framework::StaticValue::PATH_SPRITE_BOOSTER_ICON + std::to_string(type),
              {0.14f, 0.14f}, {0.86f, 0.86f});
        frame.gameObject().SetActive(false);
        // Appended in enum order, so a booster's numeric value is its index in this list.
        ui.activeBoosters.emplace_back(frame.gameObject());
    }
}

void BuildTopBar(Scene& scene, Transform& panel, UIController& ui) {
    Art(scene, panel, "Clock Icon", "Art/Hud/clock", {0.5f, 0}, {44, 44}, {-78, 16});
    // Left-aligned, so the first digits stay in place beside the clock icon while the time
    // changes.
    ui.textGameTime = RefTo(Caption(scene, panel, "Clock", "00:00", 38, {0.5f, 0}, {140, 50},
                                    {22, 13}, ui::TextAnchor::MiddleLeft));

    // Coins belong to the campaign group and the clock does not, so hiding this group leaves the
    // clock on screen.
    auto& campaign = Node(scene, panel, "Campaign UI");
    ui.modeCampaignUI = Ref<GameObject>(campaign.gameObject());
    Art(scene, campaign.transform(), "Coin Icon", "Art/Hud/coin", {1, 0}, {46, 46}, {-318, 15});
    auto& coins = Caption(scene, campaign.transform(), "Coins", "0", 36, {1, 0}, {170, 50},
                          {-126, 13}, ui::TextAnchor::MiddleLeft);
    coins.SetColor(kGold);
    ui.textCoinCollected = RefTo(coins);
    // An empty container: survival adds nothing to the top bar here, but the controller still has
    // an object to switch.
    ui.modeSurvivalUI = Ref<GameObject>(Node(scene, panel, "Survival UI").gameObject());
}

void BuildControls(Scene& scene, Transform& panel, UIController& ui) {
    auto& root = Node(scene, panel, "Controls");
    // Two layouts are handed over, the default one and the desktop one; slot sizes are taken from
    // the one that Reference returns.
    auto& controls = root.gameObject().AddComponent<HudControls>(
        HudControls::ReferenceLayout(),
        HudControls::ReferenceLayout(HudControls::kDesktopLayoutResource));
    Builder b{scene, controls, root.transform()};

    b.Stick("MoveStick", false);
    b.Stick("AttackStick", true);
    // The third argument marks jump and fire as touch-only, while pause is registered for every
    // kind of input.
    b.PlainButton("ButtonJump", "Art/Hud/icon_jump", true);
    ui.btnFire = Ref<GameObject>(b.PlainButton("ButtonFire", "Art/Hud/icon_shoot", true));
    b.PlainButton("ButtonPause", "Art/Hud/icon_pause", false);

    ButtonActionIngame& grenade = b.ActionButton("ButtonThrowGrenade", "Art/Hud/icon_grenade");
    ui.buttonThrowGrenade = RefTo(grenade);
    // This is the picture inside the slot, so the cooldown ring and its countdown cover the disc
    // and grow with it on a press.
    Transform& g = grenade.transform();
    auto& ring = Inset(scene, g, "Cooldown", "Art/Hud/cooldown");
    ring.SetFillMethod(ui::FillMethod::Radial360, ui::FillOrigin::Top, false);
    ring.gameObject().SetActive(false);
    ui.imageCooldownGrenade = RefTo(ring);
    auto& countdown = Caption(scene, g, "Cooldown Text", "", 32, {0.5f, 0.5f}, {90, 44});
    countdown.gameObject().SetActive(false);
    ui.textCooldownGrenade = RefTo(countdown);
    // Hung on the slot, the picture's parent, so the count stays still while the picture grows.
    ui.textNumberOfGrenade = RefTo(Under(scene, *g.Parent(), "Grenades", "x0"));

    ButtonActionIngame& gun = b.ActionButton("ButtonSwitchGun", "Art/Hud/icon_switchGun");
    ui.buttonSwitchGun = RefTo(gun);
    Transform& gunSlot = *gun.transform().Parent();
    auto& ammo = Under(scene, gunSlot, "Ammo", "");
    // The ammo count and the infinity symbol share the place under the slot. The count starts
    // hidden and the symbol shown, so exactly one is visible at first.
    ammo.gameObject().SetActive(false);
    ui.textSpecialGunAmmo = RefTo(ammo);
    auto& infinity =
        Art(scene, gunSlot, "Infinity", "Art/Hud/infinity", {0.5f, 1}, {58, 30}, {0, 4});
    infinity.GetRectTransform()->SetPivot({0.5f, 0});
    ui.infinityAmmoSymbol = Ref<GameObject>(infinity.gameObject());

    ButtonActionIngame& booster = b.ActionButton("ButtonUseBoosterHP", "Art/Hud/icon_hpBooster");
    ui.buttonUseBoosterHP = RefTo(booster);
    ui.textRemainingBoosterHP = RefTo(Caption(scene, booster.transform(), "Count", "", 26, {1, 1},
                                              {60, 32}, {6, 4}, ui::TextAnchor::LowerRight));

    // The skill button: a dim copy under a picture that fills up as the skill recharges.
    ui::RectTransform& skill = b.Slot("ButtonActiveSkill");
    // The dim copy is created first and so lies beneath; it shows through wherever the radial fill
    // of the picture above has not yet reached.
    ui.imgSkillBackground =
        RefTo(Inset(scene, skill.transform(), "Background", "Art/Hud/button_disabled"));
    auto& skillPicture = Inset(scene, skill.transform(), "Skill", HudControls::kButtonNormal);
    skillPicture.SetFillMethod(ui::FillMethod::Radial360, ui::FillOrigin::Top, true);
    auto& skillButton = skillPicture.gameObject().AddComponent<ui::Button>();
    skillButton.SetNavigable(false);
    // The handle is to the picture rather than its button, because the fill amount lives on the
    // image.
    ui.btnActiveSkill = RefTo(skillPicture);
    ui.iconSkill =
        RefTo(Inset(scene, skill.transform(), "Icon", "Art/Hud/icon_skill", kIconMin, kIconMax));
    auto& skillCooldown =
        Caption(scene, skill.transform(), "Cooldown Text", "", 30, {0.5f, 0.5f}, {90, 44});
    skillCooldown.gameObject().SetActive(false);
    ui.textCooldownSkill = RefTo(skillCooldown);
    controls.AddButton("ButtonActiveSkill", skill, false, nullptr,
                       &Glyph(scene, skill.transform()));

    // The auto-fire toggle: an interface button of its own (a touch or click on it stays with
    // the interface), placed like the controls and toggled by its key too.
    ui::RectTransform& autoFire = b.Slot("ButtonAutoFire");
    ui.sprAutoFireOff = "Art/Hud/autofire_off";
    ui.sprAutoFireOn = "Art/Hud/autofire_on";
    auto& autoFireImage =
        Inset(scene, autoFire.transform(), "Toggle", ui.sprAutoFireOff, {0, 0.25f}, {1, 0.75f});
    // Inset has just switched touches off. The toggle is an ordinary interface button and gets no
    // clicks without this.
    autoFireImage.SetRaycastTarget(true);
    auto& autoFireButton = autoFireImage.gameObject().AddComponent<ui::Button>();
    autoFireButton.SetNavigable(false);
    // The listener captures a Ref by value and tests it on each click, since the local reference
    // `ui` ends with this function.
    Ref<UIController> self(ui);
    autoFireButton.onClick.AddListener([self] {
        if (self) self->ToggleAutoFire();
    });
    ui.btnAutoFire = RefTo(autoFireImage);
    controls.AddButton("ButtonAutoFire", autoFire, false, nullptr,
                       &Glyph(scene, autoFire.transform()));
    // Comes after the last stick and button is registered, so that one call covers them all.
    controls.Place();
}

void BuildArrows(Scene& scene, Transform& panel, UIController& ui) {
    for (const bool right : {true, false}) {
        ui::RectTransform& arrow =
            ui::CreateUiObject(scene, right ? "Arrow Go Right" : "Arrow Go Left", panel);
        // The two arrows mirror each other: each is anchored to its own screen edge and moved 260
        // inwards, 150 above the middle.
        arrow.Place({right ? 1.0f : 0.0f, 0.5f}, {170, 100}, {right ? -260.0f : 260.0f, -150});
        auto& picture = Inset(scene, arrow.transform(), "Arrow", "Art/Hud/arrow_go");
        // Only the picture is flipped. Scaling the arrow object itself would also mirror the GO!
        // text.
        if (!right) picture.transform().SetLocalScale({-1, 1});
        // The text is shifted 14 away from the arrow's tip, to the left on the right arrow and to
        // the right on the left one, to sit on the shaft.
        Caption(scene, arrow.transform(), "Go", "GO!", 34, {0.5f, 0.5f}, {120, 44},
                {right ? -14.0f : 14.0f, 0});
        arrow.gameObject().AddComponent<HudFlash>().seconds = 0;  // UIController hides them
        arrow.gameObject().SetActive(false);
        (right ? ui.arrowGoRight : ui.arrowGoLeft) = Ref<GameObject>(arrow.gameObject());
    }
}

#ifndef NDEBUG
// Developer builds: end the stage at once.
void BuildDeveloperButtons(Scene& scene, Transform& panel, UIController& ui) {
    // The second gate: debug builds compile this function, but the buttons appear only when the
    // developer flag is set as well.
    if (!build_settings::kDeveloper) return;
    Ref<UIController> self(ui);
    for (const bool win : {true, false})
        ub::TextButton(
            scene, panel, win ? "Dev Win" : "Dev Lose", win ? "WIN" : "LOSE", {0, 0}, {84, 38},
            {win ? 18.0f : 110.0f, 128},
            [self, win] {
                if (self) self->InstantEndGame(win);
            },
            Color{0.3f, 0.35f, 0.45f, 0.7f})
            .SetNavigable(false);  // mouse only: a gamepad's A must never end the stage
}
#endif

void BuildCombo(Scene& scene, Transform& root, UIController& ui) {
    // Parented to the canvas root rather than the in-game panel, so hiding that panel does not
    // hide the combo.
    ui::RectTransform& node = ui::CreateUiObject(scene, "Hud Combo", root);
    node.Place({1, 0}, {150, 150}, {-40, 116});
    auto& combo = node.gameObject().AddComponent<HudComboKill>();
    auto& badge = Inset(scene, node.transform(), "Combo", "Art/Hud/combo_badge");
    Caption(scene, badge.transform(), "Title", "COMBO", 24, {0.5f, 0}, {150, 30}, {0, 26});
    auto& number =
        Caption(scene, badge.transform(), "Combo Text", "", 62, {0.5f, 0.5f}, {150, 80}, {0, 12});
    number.gameObject().AddComponent<HudPopIn>();
    // Only the badge is hidden. The node with HudComboKill stays active, so the component can
    // bring the badge back.
    badge.gameObject().SetActive(false);
    combo.imageCombo = RefTo(badge);
    combo.textComboKill = RefTo(number);
    combo.comboKillMax = "sfx_combo";
    ui.hudComboKill = RefTo(combo);
}

void BuildBoss(Scene& scene, Transform& root, UIController& ui) {
    auto& node = Node(scene, root, "Hud Boss");
    auto& boss = node.gameObject().AddComponent<HudBoss>();
    Transform& n = node.transform();

    auto& bar = Art(scene, n, "Boss Bar", "Art/Hud/boss_track", {0.5f, 0}, {480, 30}, {30, 96});
    // Lets the track fill 480 by 30 exactly; the fill's anchors below again leave a border of
    // about 4 on each side.
    bar.SetPreserveAspect(false);
    auto& fill = Inset(scene, bar.transform(), "Boss HP", "Art/Hud/boss_fill", {0.008f, 0.133f},
                       {0.992f, 0.867f});
    fill.SetFillMethod(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
    boss.hpBoss = RefTo(fill);
    // A child of the bar, placed beyond its left end, so the emblem appears and disappears
    // together with the bar.
    auto& icon = Art(scene, bar.transform(), "Boss Icon", "Art/Hud/boss_icon", {0, 0.5f}, {64, 64},
                     {-72, 0});
    boss.iconBoss = RefTo(icon);
    namespace sv = framework::StaticValue;
    // The bosses' own pictures where they exist; the generic emblem stays for the others.
    for (int id = sv::ID_BOSS_MEGATRON; id <= sv::ID_BOSS_MONKEY; ++id) {
        std::string picture = sv::PATH_SPRITE_ENEMY_ICON + std::to_string(id);
        // A picture may exist as either kind of resource. Ids without one are skipped, so the list
        // is not indexed by id: if the second boss had none, the third one's path would land at
        // index 1. Look entries up by path.
        if (resources().Exists(picture, ResourceKind::Text) ||
            resources().Exists(picture, ResourceKind::Image))
            boss.icons.push_back(std::move(picture));
    }
    bar.gameObject().SetActive(false);

    auto& warning =
        Art(scene, n, "Warning", "Art/Hud/warning_banner", {0.5f, 0.5f}, {1280, 110}, {0, -70});
    warning.SetPreserveAspect(false);
    auto& text =
        Caption(scene, warning.transform(), "Text", "WARNING!", 66, {0.5f, 0.5f}, {900, 90});
    text.SetColor(kWarningRed);
    // Added before the banner is hidden, so that activating the banner is enough to have it flash.
    warning.gameObject().AddComponent<HudFlash>();
    warning.gameObject().SetActive(false);
    boss.warning = Ref<GameObject>(warning.gameObject());

    auto& info = ub::Panel(scene, n, "Boss Info", Color{0, 0, 0, 0.6f});
    // The dimmed backdrop holds back input to what lies behind it while the panel is open.
    info.SetBlocksInput(true);
    auto& box = Art(scene, info.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {720, 380});
    box.SetPreserveAspect(false);
    Caption(scene, box.transform(), "Title", "BOSS: MEGATRON", 44, {0.5f, 0}, {640, 60}, {0, 52});
    auto& about = Caption(scene, box.transform(), "Text",
                          "A WALKING WAR MACHINE GUARDS THE ROAD AHEAD. KEEP MOVING, DODGE ITS "
                          "SHELLS AND SHOOT IT DOWN.",
                          28, {0.5f, 0}, {620, 140}, {0, 126});
    about.SetWrap(true);
    // Shared by the FIGHT button and the back action, so both ways of leaving the panel run the
    // same method.
    Ref<HudBoss> self(boss);
    auto& fight = ub::TextButton(scene, box.transform(), "Fight", "FIGHT!", {0.5f, 1}, {240, 72},
                                 {0, -40}, [self] {
                                     if (self) self->StartFightingBoss();
                                 });
    // FIGHT is the only way on: focused, and back presses it too.
    auto& focus = info.gameObject().AddComponent<ui::FocusScope>();
    focus.SetDefault(&fight);
    focus.SetBackAction([self] {
        if (self) self->StartFightingBoss();
    });
    // Hidden only after its button and focus scope are in place, so the panel is complete when it
    // is first shown.
    info.gameObject().SetActive(false);
    boss.infoBossMegatron = Ref<GameObject>(info.gameObject());
    ui.hudBoss = RefTo(boss);
}

void BuildPause(Scene& scene, Transform& root, UIController& ui) {
    auto& node = Node(scene, root, "Hud Pause");
    // HudPause sits on the outer node, which stays active; only the popup inside is shown and
    // hidden, so the component can still open it.
    auto& pause = node.gameObject().AddComponent<HudPause>();
    auto& popup = ub::Panel(scene, node.transform(), "Popup Pause", Color{0, 0, 0, 0.62f});
    popup.SetBlocksInput(true);
    auto& box = Art(scene, popup.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {640, 520});
    box.SetPreserveAspect(false);
    // Art pictures are decoration elsewhere, but the box takes touches itself, so a tap between
    // its buttons ends there.
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    Caption(scene, b, "Title", "PAUSED", 52, {0.5f, 0}, {560, 70}, {0, 54});

    Ref<HudPause> self(pause);
    // The box holds shared buttons plus one group per mode. This group adds the stage name and
    // RETRY; the survival group has only its title, so there is no retry in survival. Both are
    // left active here, and the popup's opener has to choose between them.
    auto& campaign = Node(scene, b, "Popup Pause Campaign");
    pause.stageNameId = RefTo(
        Caption(scene, campaign.transform(), "Stage Name", "", 30, {0.5f, 0}, {560, 44}, {0, 118}));
    pause.stageNameId->SetColor(kGold);
    // RETRY and LEAVE share a row: 250 wide and centred 140 to either side, they leave a gap of
    // 30. In survival LEAVE stands alone on the right.
    ub::TextButton(scene, campaign.transform(), "Retry", "RETRY", {0.5f, 0}, {250, 72}, {-140, 320},
                   [self] {
                       if (self) self->Retry();
                   });
    auto& survival = Node(scene, b, "Popup Pause Survival");
    Caption(scene, survival.transform(), "Mode", "SURVIVAL", 30, {0.5f, 0}, {560, 44}, {0, 118})
        .SetColor(kGold);
    auto& resume =
        ub::TextButton(scene, b, "Resume", "RESUME", {0.5f, 0}, {300, 80}, {0, 210}, [self] {
            if (self) self->Resume();
        });
    pause.buttonResume = Ref<ui::Selectable>(resume);
    auto& focus = popup.gameObject().AddComponent<ui::FocusScope>();
    focus.SetDefault(&resume);
    // Back resumes the game, the same as the button focused by default, so neither can leave the
    // stage by accident.
    focus.SetBackAction([self] {
        if (self) self->Resume();
    });
    ub::TextButton(
        scene, b, "Leave", "LEAVE", {0.5f, 0}, {250, 72}, {140, 320},
        [self] {
            if (self) self->Leave();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    // Calls AskQuit, unlike the other buttons, which act at once through Retry, Resume or Leave.
    ub::TextButton(
        scene, b, "Quit", "QUIT GAME", {0.5f, 0}, {250, 64}, {0, 420},
        [self] {
            if (self) self->AskQuit();
        },
        Color{0.75f, 0.2f, 0.2f, 1});
    popup.gameObject().SetActive(false);
    pause.popupPause = Ref<GameObject>(popup.gameObject());
    pause.popupPauseCampaign = Ref<GameObject>(campaign.gameObject());
    pause.popupPauseSurvival = Ref<GameObject>(survival.gameObject());
    ui.hudPause = RefTo(pause);
}

}  // namespace

UIController& IngameHud::Build(Scene& scene) {
    ui::Canvas& canvas = ui::CreateCanvas(scene, kCanvasName);
    canvas.SetSortOrder(kSortOrder);
    Transform& root = canvas.transform();
    // Created before any widget, because every helper below writes its handles into it.
    auto& ui = canvas.gameObject().AddComponent<UIController>();

    // The two full-screen overlays are made before the panels, so they lie beneath the controls
    // and popups. They take no touches, so play goes on through them.
    auto& alarm = ub::Panel(scene, root, "Alarm Red Screen", Color::White(), "Art/Hud/alarm_red");
    alarm.SetRaycastTarget(false);
    alarm.gameObject().SetActive(false);
    ui.alarmRedScreen = Ref<GameObject>(alarm.gameObject());
    // Starts fully transparent as well as inactive: activating it shows nothing until its alpha is
    // raised.
    auto& hurt =
        ub::Panel(scene, root, "Take Damage Screen", {1, 0.15f, 0.1f, 0}, "Art/Hud/alarm_red");
    hurt.SetRaycastTarget(false);
    hurt.gameObject().SetActive(false);
    ui.takeDamageScreen = Ref<ui::Image>(hurt);

    auto& panel = Node(scene, root, "Panel Ingame");
    Transform& p = panel.transform();
    BuildHeroPanel(scene, p, ui);
    BuildTopBar(scene, p, ui);
    BuildControls(scene, p, ui);
    BuildArrows(scene, p, ui);
#ifndef NDEBUG
    BuildDeveloperButtons(scene, p, ui);
#endif
    // Done once all the children exist. Hiding the panel hides the hero panel, top bar, controls
    // and arrows together.
    panel.gameObject().SetActive(false);
    ui.panelIngameUI = Ref<GameObject>(panel.gameObject());

    // These three hang on the root beside the panel, so each has its own visibility and is drawn
    // above the in-game layer.
    BuildCombo(scene, root, ui);
    BuildBoss(scene, root, ui);
    BuildPause(scene, root, ui);
    return ui;
}
