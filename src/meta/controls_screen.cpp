/*
 * Shows the key and gamepad bindings of the listed actions in a table and lets the player change
 * them. Create builds the rows in the order of ListedActions; a click on a cell goes to Rebind,
 * which has Input catch the next control and then changes a copy of the bindings. Rebinding, aim
 * mode, touch mode and reset all end in Apply, which hands the whole set to Input, saves it and
 * redraws. Captions are read from Input at each Refresh, so the screen keeps no bindings of its
 * own.
 */
#include "meta/controls_screen.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/control_glyphs.h"
#include "engine/text/case.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

// Two groups of 9 rows hold the 18 listed actions. A 19th would need a third entry in kGroupX, as
// the group is the index divided by this number.
constexpr int kRowsPerGroup = 9;
constexpr float kFirstRowY = 132, kRowHeight = 46;
constexpr float kGroupX[] = {-295, 295};
const Color kCellColor{0.28f, 0.34f, 0.46f, 1};

// Looked up on each use and null when there is no engine or no Input module, so callers test it.
Input* GameInput() {
    return Engine::Exists() ? Engine::Current().GetModule<Input>() : nullptr;
}

template <class Control>
std::string Caption(const std::vector<Control>& controls) {
    if (controls.empty()) return "-";
    std::string text;
    for (const Control& c : controls) text += (text.empty() ? "" : ", ") + ControlGlyph(c);
    return text;
}

// Needs a button with a child named "Caption" that holds a Text, since the result is dereferenced
// at once.
ui::Text& CaptionOf(ui::Button& button) {
    return *button.transform().Find("Caption")->gameObject().GetComponent<ui::Text>();
}

}  // namespace

const std::vector<Action>& ControlsScreen::ListedActions() {
    // The order here is the order of the table: the first nine fill the left group, the rest the
    // right.
    static const std::vector<Action> kActions = {
        Action::MoveLeft, Action::MoveRight, Action::LookUp,    Action::LookDown, Action::Jump,
        Action::Shoot,    Action::Grenade,   Action::SwitchGun, Action::Skill,    Action::HpBooster,
        Action::AutoFire, Action::Pause,     Action::Back,      Action::AimLeft,  Action::AimRight,
        Action::AimUp,    Action::AimDown,   Action::AimMode,
    };
    return kActions;
}

std::string ControlsScreen::ActionLabel(Action action) {
    switch (action) {
        case Action::MoveLeft:
            return "MOVE LEFT";
        case Action::MoveRight:
            return "MOVE RIGHT";
        case Action::LookUp:
            return "LOOK UP";
        case Action::LookDown:
            return "CROUCH";
        case Action::Jump:
            return "JUMP";
        case Action::Shoot:
            return "SHOOT";
        case Action::Grenade:
            return "GRENADE";
        case Action::SwitchGun:
            return "SWITCH GUN";
        case Action::Skill:
            return "SKILL";
        case Action::HpBooster:
            return "HP BOOSTER";
        case Action::AutoFire:
            return "AUTO-FIRE";
        case Action::Pause:
            return "PAUSE";
        case Action::Back:
            return "BACK (MENUS)";
        case Action::AimLeft:
            return "AIM LEFT";
        case Action::AimRight:
            return "AIM RIGHT";
        case Action::AimUp:
            return "AIM UP";
        case Action::AimDown:
            return "AIM DOWN";
        case Action::AimMode:
            return "AIM KEYS HOLD";
    }
    return "";
}

ControlsScreen& ControlsScreen::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "Controls Screen", parent);
    root.Stretch();
    auto& screen = root.gameObject().AddComponent<ControlsScreen>();
    Ref<ControlsScreen> self(screen);

    auto& shade = ub::Panel(scene, root.transform(), "Panel", Color{0, 0, 0, 0.7f});
    shade.SetBlocksInput(true);
    auto& box =
        ub::Picture(scene, shade.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {1200, 680});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    ub::Label(scene, b, "Title", "CONTROLS", 42, {0.5f, 0}, {600, 56}, {0, 44});
    for (const float gx : kGroupX) {
        ub::Label(scene, b, "Keyboard Header", "KEYBOARD", 22, {0.5f, 0}, {170, 30}, {gx + 40, 92});
        ub::Label(scene, b, "Gamepad Header", "GAMEPAD", 22, {0.5f, 0}, {130, 30}, {gx + 200, 92});
    }

    const auto& actions = ListedActions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action action = actions[i];
        // The quotient picks the group and the remainder the row. AutoFire has index 10: 10 / 9
        // gives the right group at x 295, and 10 % 9 = 1 gives y = 132 + 46 = 178.
        const float gx = kGroupX[i / kRowsPerGroup];
        const float y = kFirstRowY + static_cast<float>(i % kRowsPerGroup) * kRowHeight;
        const std::string name(ActionName(action));
        ub::Label(scene, b, name, ActionLabel(action), 24, {0.5f, 0}, {230, 40}, {gx - 165, y},
                  ui::TextAnchor::MiddleLeft);
        // The gamepad half stays empty for AimMode; Refresh then skips it and PadCell returns
        // null.
        Row row{action, {}, {}, {}, {}};
        auto& key = ub::TextButton(
            scene, b, name + " Keys", "", {0.5f, 0}, {170, 40}, {gx + 40, y},
            [self, action] {
                if (self) self->Rebind(action, false);
            },
            kCellColor);
        row.key = Ref<ui::Button>(key);
        row.keyCaption = Ref<ui::Text>(CaptionOf(key));
        // The aim keys' hold is the keyboard's own; a gamepad aims with its stick.
        if (action != Action::AimMode) {
            auto& pad = ub::TextButton(
                scene, b, name + " Gamepad", "", {0.5f, 0}, {130, 40}, {gx + 200, y},
                [self, action] {
                    if (self) self->Rebind(action, true);
                },
                kCellColor);
            row.pad = Ref<ui::Button>(pad);
            row.padCaption = Ref<ui::Text>(CaptionOf(pad));
        }
        screen.rows_.push_back(std::move(row));
    }

    auto& aim = ub::TextButton(scene, b, "Aim Mode", "", {0.5f, 0}, {270, 56}, {-420, 576}, [self] {
        if (self) self->CycleAimMode();
    });
    auto& touch =
        ub::TextButton(scene, b, "Touch Controls", "", {0.5f, 0}, {330, 56}, {-110, 576}, [self] {
            if (self) self->ToggleTouchControls();
        });
    ub::TextButton(
        scene, b, "Reset", "DEFAULTS", {0.5f, 0}, {270, 56}, {200, 576},
        [self] {
            if (self) self->ResetToDefaults();
        },
        Color::FromRgba8(214, 64, 52));
    ub::TextButton(scene, b, "Close", "CLOSE", {0.5f, 0}, {160, 56}, {450, 576}, [self] {
        if (self) self->Hide();
    });
    auto& status = ub::Label(scene, b, "Status", "", 22, {0.5f, 0}, {1120, 32}, {0, 634});
    status.SetWrap(true);

    screen.panel_ = Ref<GameObject>(shade.gameObject());
    screen.aimCaption_ = Ref<ui::Text>(CaptionOf(aim));
    screen.touchCaption_ = Ref<ui::Text>(CaptionOf(touch));
    screen.status_ = Ref<ui::Text>(status);
    // Keyboard and gamepad players start on the first cell; back closes the screen.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    // Must come after the loop that fills rows_, because front() needs at least one row.
    scope.SetDefault(screen.rows_.front().key.Get());
    scope.SetBackAction([self] {
        if (self) self->Hide();
    });
    shade.gameObject().SetActive(false);
    return screen;
}

bool ControlsScreen::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

void ControlsScreen::Show() {
    if (!panel_) return;
    panel_->SetActive(true);
    // Cells are created without captions and the bindings may have changed while the screen was
    // hidden, so each Show fills them again.
    Refresh();
    // A remapping file with mistakes says so here too: the player may have edited it by hand.
    const Input* input = GameInput();
    SetStatus(input && !input->LoadErrors().empty() ? input->LoadErrors().front() : "");
}

void ControlsScreen::Hide() {
    // A capture left running would bind the next press to an action while the screen is hidden.
    if (Input* input = GameInput(); input && input->Capturing()) input->CancelCapture();
    if (panel_) panel_->SetActive(false);
}

// Starts a capture and returns; the change is made later, in the callback, when a control is
// caught.
void ControlsScreen::Rebind(Action action, bool gamepad) {
    Input* input = GameInput();
    if (!input) return;
    const std::string label = ActionLabel(action);
    SetStatus(gamepad ? "PRESS A GAMEPAD BUTTON FOR " + label + " (ESCAPE CANCELS)"
                      : "PRESS A KEY OR MOUSE BUTTON FOR " + label + " (ESCAPE CANCELS)");
    Ref<ControlsScreen> self(*this);
    input->StartCapture(gamepad, [self, action, label](const CapturedControl& caught) {
        Input* in = GameInput();
        // Time has passed since the click, so both the screen and the module are tested again.
        if (!self || !in) return;
        if (caught.Cancelled()) {
            self->SetStatus("");
            return;
        }
        // A copy taken now, not at the click, so changes made in between are kept.
        InputBindings b = in->Bindings();
        std::string name;
        // Cancelled is ruled out above, so a catch without a key is taken to hold a gamepad
        // button.
        if (caught.key) {
            // The caught key replaces the action's whole list: an action with two keys ends up
            // with one. The lists of other actions stay as they are.
            b.keys[static_cast<int>(action)] = {*caught.key};
            name = ControlGlyph(*caught.key);
        } else {
            b.pad[static_cast<int>(action)] = {*caught.pad};
            name = ControlGlyph(*caught.pad);
        }
        self->Apply(std::move(b), label + ": " + ToUpperInvariant(name));
    });
}

void ControlsScreen::CycleAimMode() {
    Input* input = GameInput();
    if (!input) return;
    InputBindings b = input->Bindings();
    // Steps from Auto to Mouse, from Mouse to Keys, and from there back to Auto.
    b.aim = b.aim == AimMode::Auto    ? AimMode::Mouse
            : b.aim == AimMode::Mouse ? AimMode::Keys
                                      : AimMode::Auto;
    Apply(std::move(b), "");
}

void ControlsScreen::ToggleTouchControls() {
    Input* input = GameInput();
    if (!input) return;
    InputBindings b = input->Bindings();
    b.touch = b.touch == TouchControls::Auto ? TouchControls::Always : TouchControls::Auto;
    Apply(std::move(b), "");
}

void ControlsScreen::ResetToDefaults() {
    // Goes through Apply, so the defaults are saved too, and a failed save replaces this message.
    Apply(DefaultBindings(), "THE DEFAULT CONTROLS ARE BACK");
}

// Takes a complete set of bindings, not a difference. They are set in Input before saving, so they
// work for now even if the file cannot be written; the warning then takes the place of the
// caller's message. An empty status clears the line.
void ControlsScreen::Apply(InputBindings bindings, std::string status) {
    Input* input = GameInput();
    if (!input) return;
    input->SetBindings(std::move(bindings));
    if (!input->SaveBindings()) {
        spdlog::warn("Controls: the remapping file could not be written");
        status = "IN USE NOW, BUT NOT SAVED: THE CONTROLS FILE CANNOT BE WRITTEN";
    }
    Refresh();
    SetStatus(std::move(status));
}

void ControlsScreen::Refresh() {
    for (const Row& row : rows_) {
        if (ui::Text* t = row.keyCaption.Get()) t->SetText(KeyCaption(row.action));
        if (ui::Text* t = row.padCaption.Get()) t->SetText(PadCaption(row.action));
    }
    const Input* input = GameInput();
    // Without Input the defaults are shown, as in KeyCaption and PadCaption, so the whole screen
    // tells the same story.
    const InputBindings b = input ? input->Bindings() : DefaultBindings();
    if (aimCaption_)
        aimCaption_->SetText("AIM: " + ToUpperInvariant(std::string(AimModeName(b.aim))));
    if (touchCaption_)
        touchCaption_->SetText("TOUCH: " +
                               ToUpperInvariant(std::string(TouchControlsName(b.touch))));
}

void ControlsScreen::SetStatus(std::string text) {
    if (status_) status_->SetText(std::move(text));
}

// The pointer goes into rows_ and would dangle if a row were added later while it is held.
const ControlsScreen::Row* ControlsScreen::FindRow(Action action) const {
    for (const Row& row : rows_)
        if (row.action == action) return &row;
    return nullptr;
}

std::string ControlsScreen::KeyCaption(Action action) const {
    const Input* input = GameInput();
    // The temporary from DefaultBindings lives until Caption has returned, so its list can be
    // passed on directly.
    return Caption(input ? input->Bindings().Keys(action) : DefaultBindings().Keys(action));
}

std::string ControlsScreen::PadCaption(Action action) const {
    const Input* input = GameInput();
    return Caption(input ? input->Bindings().Pad(action) : DefaultBindings().Pad(action));
}

ui::Button* ControlsScreen::KeyCell(Action action) const {
    const Row* row = FindRow(action);
    return row ? row->key.Get() : nullptr;
}

// Null for an action that is not listed, and also for AimMode, whose row has no gamepad cell.
ui::Button* ControlsScreen::PadCell(Action action) const {
    const Row* row = FindRow(action);
    return row ? row->pad.Get() : nullptr;
}

const std::string& ControlsScreen::StatusText() const {
    // The result is a reference, so the fallback must outlive the call; a plain local string would
    // dangle.
    static const std::string kEmpty;
    return status_ ? status_->GetText() : kEmpty;
}
