#pragma once

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"

class UIController;

// What the campaign's result panels share: the panel shown while open (the component's own
// object stays active, so its routines outlive a hidden panel), the home button's
// notification dot and the navigation buttons. Every button plays the click sound; scene
// changes go through the loading screen.
class CampaignHudPanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> textNotiButtonHome;  // its parent is the dot
    engine::Ref<engine::ui::Button> btnSelectStage, btnHome, btnRetry;
    // The panel as keyboard and gamepad players meet it: where the focus lands, what back does.
    engine::Ref<engine::ui::FocusScope> focus;

    bool IsOpen() const;
    // The scene's HUD, without making one where there is none.
    static UIController* Hud();

    // Game time scale 1; the same stage and difficulty again.
    void Retry();
    // The stage list.
    void SelectStage();
    // Game time scale 1; every unit halted; the menu.
    void BackToMainMenu();

  protected:
    // A result panel of kind `P` on a new full-screen object `name` under `parent`.
    template <class P>
    static P& AddPanel(engine::Scene& scene, engine::Transform& parent, std::string name) {
        engine::ui::RectTransform& root =
            engine::ui::CreateUiObject(scene, std::move(name), parent);
        root.Stretch();
        return root.gameObject().AddComponent<P>();
    }
    // The frame of the panel under its object: the dimming shade that is `panel` and a centred
    // card of `cardSize`. Returns the card, the parent of the contents.
    engine::Transform& BuildFrame(engine::Vec2 cardSize);
    // The home button (`btnHome`) with its notification dot (`textNotiButtonHome`).
    void BuildHomeButton(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                         engine::Vec2 position);

    void Show();
    void Hide();
    // The dot shows the number of daily quests and achievements ready to claim; hidden at 0.
    void ShowHomeNotification();
    static void PlayClick();
    static void PlaySfx(const char* name);
    static void SetIngameControlsShown(bool shown);
    static void OpenScene(const std::string& name);
};
