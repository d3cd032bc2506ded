#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The controls screen, opened from the settings: every action with its keys and its gamepad
// buttons. Choosing a cell waits for the next key (or mouse button) or gamepad button and binds
// the action to it; Escape cancels the wait. The aim mode and the touch controls setting switch
// in place, and a reset brings back the defaults. Each change is applied to the game at once and
// written to the remapping file the game reads at start ("controls.json" in the data folder).
class ControlsScreen : public engine::Component {
  public:
    // The actions in the order the screen lists them.
    static const std::vector<engine::Action>& ListedActions();
    // "JUMP", "MOVE LEFT", … as the screen names them.
    static std::string ActionLabel(engine::Action action);

    static ControlsScreen& Create(engine::Scene& scene, engine::Transform& parent);

    // Shows the screen with the bindings in use, the first key cell selected.
    void Show();
    void Hide();
    bool IsShown() const;

    // Waits for the control to bind `action` to (keyboard and mouse, or gamepad).
    void Rebind(engine::Action action, bool gamepad);
    void CycleAimMode();
    void ToggleTouchControls();
    void ResetToDefaults();

    // The captions of an action's cells, as shown ("K, Space"; "—" for nothing bound).
    std::string KeyCaption(engine::Action action) const;
    std::string PadCaption(engine::Action action) const;
    engine::ui::Button* KeyCell(engine::Action action) const;
    engine::ui::Button* PadCell(engine::Action action) const;
    const std::string& StatusText() const;

  private:
    struct Row {
        engine::Action action;
        engine::Ref<engine::ui::Button> key, pad;
        engine::Ref<engine::ui::Text> keyCaption, padCaption;
    };
    // Applies the bindings to the game, writes them and shows `status` (or why it was not saved).
    void Apply(engine::InputBindings bindings, std::string status);
    void Refresh();
    void SetStatus(std::string text);
    const Row* FindRow(engine::Action action) const;

    engine::Ref<engine::GameObject> panel_;
    std::vector<Row> rows_;
    engine::Ref<engine::ui::Text> status_, aimCaption_, touchCaption_;
};
