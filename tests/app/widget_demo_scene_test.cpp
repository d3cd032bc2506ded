// The widget demo driven frame by frame headless, through the application's event routing, with
// the keyboard, a gamepad and the mouse wheel.
#include "app/widget_demo_scene.h"

#include <gtest/gtest.h>

#include "app/interface_wiring.h"
#include "engine/resources/resources.h"
#include "engine/ui/badge.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"
#include "support/headless_engine.h"

namespace {

using namespace engine;

// The wiring member is initialised before the constructor body runs, so the interface exists by
// the time the demo scene is built. The one frame run there lets the scene settle and choose its
// first selection.
class WidgetDemoTest : public testing_support::HeadlessEngineTest {
  protected:
    WidgetDemoTest() {
        resources().SetRoot(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources");
        app::BuildWidgetDemoScene(scene());
        Frames(1);
    }
    // The path is relative to the WidgetDemo object and must exist, because the result is a
    // reference to the object found.
    GameObject& Get(const char* path) {
        Transform* t = scene().Find("WidgetDemo")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    std::string Status() { return Get("Status").GetComponentInChildren<ui::Text>()->GetText(); }
    std::string Selected() {
        ui::Selectable* s = wiring.ui.Selected();
        return s ? s->gameObject().Name() : "";
    }
    // Press and release are both routed before the frame runs, so a single frame has to handle a
    // complete tap. The scancode is derived from the keycode to keep the two fields consistent.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        wiring.route(e);
        e.type = SDL_KEYUP;
        wiring.route(e);
        Frames(1);
    }
    // Works like Key: one event is reused for press and release, followed by one frame.
    void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        wiring.route(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        wiring.route(e);
        Frames(1);
    }

    app::InterfaceWiring wiring = app::WireInputAndInterface(engine, nullptr, std::nullopt);
};

// The steps build on each other: each key acts on the control the previous one selected, so a
// failure early on usually brings down the checks after it.
TEST_F(WidgetDemoTest, KeyboardAndGamepadReachEveryControlOnTheLeft) {
    EXPECT_EQ(Selected(), "ButtonPlay") << "the screen chooses where navigation starts";
    Key(SDLK_RETURN);
    EXPECT_EQ(Status(), "Clicked Play");

    Key(SDLK_DOWN);
    EXPECT_EQ(Selected(), "ButtonShop");
    Key(SDLK_RETURN);
    EXPECT_EQ(Get("Controls/ButtonShop/Badge").GetComponent<ui::Badge>()->Count(), 51);

    Key(SDLK_DOWN);
    EXPECT_EQ(Selected(), "Volume") << "the disabled button is skipped";
    // On a slider the right key changes the value and does not move the selection. The label
    // follows it, with 0.8 shown as 80 %.
    Key(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(Get("Controls/Volume").GetComponent<ui::Slider>()->Value(), 0.8f);
    EXPECT_EQ(Get("Controls/Value").GetComponentInChildren<ui::Text>()->GetText(), "80 %");

    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Selected(), "Vibration");
    // Vibration was reached with the gamepad from a control selected by keyboard, so both devices
    // share one selection. The A button then flips the toggle off.
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Get("Controls/Vibration").GetComponent<ui::Toggle>()->IsOn());
    EXPECT_EQ(Status(), "Vibration off");

    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Status(), "Back");
}

TEST_F(WidgetDemoTest, TheRosterRecyclesAHandfulOfCellsForAThousandRows) {
    auto* list = Get("ListPanel/Rows").GetComponent<ui::RecyclingList>();
    ASSERT_EQ(list->RowCount(), 1000);
    const int cells = list->CellObjectCount();
    // Cells exist for the rows in view plus at most two spare ones, however many rows the list
    // has.
    EXPECT_LE(cells, list->VisibleRange().Count() + 2);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A negative y scrolls towards the end of the list.
    wheel.wheel.y = -30;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 1060;
    move.motion.y = 360;
    // The pointer is placed over the list first, because the wheel events carry no position of
    // their own here.
    wiring.route(move);
    // A frame after each wheel event makes the list rebuild its visible range many times, which is
    // when a failure to reuse cells would make their number grow.
    for (int i = 0; i < 40; ++i) {
        wiring.route(wheel);
        Frames(1);
    }
    EXPECT_GT(list->VisibleRange().first, 50) << "the wheel scrolled far down";
    EXPECT_LE(list->CellObjectCount(), 13) << "no more cells than rows ever seen at once";

    // Indices start at zero, so 999 is the last of the 1000 rows.
    list->ScrollToIndex(999);
    Frames(1);
    EXPECT_EQ(list->VisibleRange().last, 999);
    // Row 995 has a cell because it is in view near the end. Its label counts from one and so
    // reads #996, and as a multiple of five it is one of the tall rows.
    GameObject* last = list->CellAt(995);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->GetComponentInChildren<ui::Text>()->PlainText().find("#996"),
              std::string::npos);
    EXPECT_NE(last->GetComponentInChildren<ui::Text>()->PlainText().find("veteran"),
              std::string::npos)
        << "every fifth row is a tall one with a rich second line";
}

}  // namespace
