/*
 * Drives widget navigation with synthetic keys, pad buttons, stick motion and mouse presses, then
 * checks what is selected, clicked, shown or closed. The fixture builds button grids and hidden
 * panels whose callbacks append to shared logs, so a test can read the order of activations and
 * back actions afterwards. Tests lay out widgets first, send input next, and compare the selection
 * by name, by address or by parent. Positions matter throughout, because moves are decided by
 * where widgets lie and not by creation order.
 */
#include <gmock/gmock.h>

#include "engine/ui/focus_scope.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class NavigationTest : public UiTest {
  protected:
    // A 3 × 2 grid of buttons named "r<row>c<col>", 100 apart.
    void MakeGrid(Transform& parent, Vec2 origin = {100, 100}) {
        // Columns start 150 apart and rows 100 apart. With the default origin r0c0 is at {100,
        // 100} and r1c2 at {400, 200}, so the tests can work out which widget is nearest.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                // Names repeat when a second grid is built under another parent. A test with two
                // grids must compare the parent as well, since the name alone does not tell them
                // apart.
                const std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
                Button& b = MakeButton(name, parent,
                                       {origin.x + 150.0f * c, origin.y + 100.0f * r, 80, 40});
                // The name is captured by copy because the loop's string is gone long before a
                // click arrives.
                b.onClick.AddListener([this, name] { clicks.push_back(name); });
            }
    }
    std::string SelectedName() {
        // Nothing selected reads as an empty string, so a name comparison fails with a readable
        // message instead of dereferencing null.
        Selectable* s = ui.Selected();
        return s ? s->gameObject().Name() : "";
    }
    Button& ButtonNamed(const std::string& path) {
        // The path must lead to an existing object that carries a Button, since neither lookup is
        // checked. Widgets made under Root() are found as "Canvas/<name>".
        return *scene().Find(path)->GetComponent<Button>();
    }
    // A full-screen panel with a blocking shade, a focus scope whose back action hides it, and
    // the buttons "<name>/a" and "<name>/b" side by side.
    FocusScope& MakePanel(const std::string& name, Transform& parent, bool blocks = true) {
        RectTransform& rt = Node(name, parent, {0, 0, 1280, 720});
        rt.gameObject().AddComponent<Image>().SetBlocksInput(blocks);
        auto& scope = rt.gameObject().AddComponent<FocusScope>();
        GameObject* panel = &rt.gameObject();
        // The name is logged before the panel is hidden, so the log gives the order in which
        // panels closed. A test that replaces this action loses both the entry and the hiding.
        scope.SetBackAction([this, panel, name] {
            backs.push_back(name);
            panel->SetActive(false);
        });
        for (const char* b : {"a", "b"}) {
            // Button "a" starts at x 400 and "b" at 700 on the same row, which makes "a" the
            // top-left widget and leaves nothing above or below either of them within the panel.
            Button& button =
                MakeButton(b, rt.transform(), {b[0] == 'a' ? 400.0f : 700.0f, 500, 120, 60});
            // Capturing b as a bare pointer works because it points at a string literal, which
            // lives as long as the program. The panel's name has to be copied.
            button.onClick.AddListener([this, name, b] { clicks.push_back(name + "/" + b); });
        }
        // Hidden last, after all its parts exist. Tests open the panel with SetActive(true), and
        // that activation is what brings the focus into it.
        rt.gameObject().SetActive(false);
        return scope;
    }
    Selectable* Child(FocusScope& scope, const char* name) {
        return scope.transform().Find(name)->gameObject().GetComponent<Selectable>();
    }
    // The focus frame's bright strokes in the last drawing.
    std::vector<UiRect> FocusStrokes() {
        // Strokes are recognised by colour alone: full red, green above 0.85, blue below 0.5 and
        // fully opaque. A change to the frame's colour or alpha must be matched here, or the tests
        // will see no frame at all.
        std::vector<UiRect> out;
        for (const auto* c : painter.Of(RecordingPainter::Command::Kind::FillRect))
            if (c->color.r == 1 && c->color.g > 0.85f && c->color.b < 0.5f && c->color.a == 1)
                out.push_back(c->rect);
        return out;
    }
    // Filled by the listeners that MakeGrid and MakePanel install, in the order the calls happen.
    std::vector<std::string> clicks, backs;
};

TEST_F(NavigationTest, ArrowsAndDpadMoveToTheNearestSelectableInThatDirection) {
    MakeGrid(Root());
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "r0c0") << "the first move selects the top-left widget";
    EXPECT_EQ(ButtonNamed("Canvas/r0c0").CurrentState(), Selectable::State::Highlighted);
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "r0c1");
    EXPECT_EQ(ButtonNamed("Canvas/r0c0").CurrentState(), Selectable::State::Normal);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SelectedName(), "r1c1");
    Key(SDLK_DOWN);
    EXPECT_EQ(SelectedName(), "r1c1") << "nothing below: the selection stays";
    // Two presses with one move between them: the pad goes from r1c1 to r1c0, and the key then
    // finds nothing further left and stays.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Key(SDLK_LEFT);
    EXPECT_EQ(SelectedName(), "r1c0");
    Key(SDLK_UP);
    EXPECT_EQ(SelectedName(), "r0c0");

    // Disabled, non-navigable and hidden widgets are passed over.
    ButtonNamed("Canvas/r0c1").SetInteractable(false);
    // With r1c1 not navigable and r1c2 hidden further down, r1c0 is the one candidate left in the
    // lower row. It starts 300 to the left of r0c2 but is still taken.
    ButtonNamed("Canvas/r1c1").SetNavigable(false);
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "r0c2");
    ButtonNamed("Canvas/r1c2").gameObject().SetActive(false);
    Key(SDLK_DOWN);
    EXPECT_EQ(SelectedName(), "r1c0") << "the nearest below, even off to the side";
}

TEST_F(NavigationTest, AWideWidgetBesideARowDoesNotTakeTheMoveAlongIt) {
    // The settings' layout: a long slider above and right of a row of buttons.
    MakeButton("Volume", Root(), {490, 310, 480, 28});
    MakeButton("Backup", Root(), {265, 409, 230, 70});
    MakeButton("Restore", Root(), {525, 409, 230, 70});
    MakeButton("Reset", Root(), {785, 409, 230, 70});
    // Measured between centres the slider is nearer than the next button: Restore's centre is
    // {640, 444}, Volume's {730, 324}, a distance of 150, while Reset's {900, 444} is 260 away.
    // Right must still choose Reset, so plain centre distance is not enough to pick the target.
    ui.Select(&ButtonNamed("Canvas/Restore"));
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "Reset");
    Key(SDLK_UP);
    EXPECT_EQ(SelectedName(), "Volume");
    // Down from the slider's centre at x 730 has Restore 90 to the side, Reset 170 and Backup 350.
    // Landing on Restore is what makes the following left reach Backup; from Reset it would reach
    // Restore.
    Key(SDLK_DOWN);
    Key(SDLK_LEFT);
    EXPECT_EQ(SelectedName(), "Backup") << "from the slider down to the nearest, then along";
}

TEST_F(NavigationTest, EnterAndButtonAActivateTheSelection) {
    MakeGrid(Root());
    Key(SDLK_RETURN);
    EXPECT_TRUE(clicks.empty()) << "with nothing selected the first press only selects";
    EXPECT_EQ(SelectedName(), "r0c0");
    // This second press clicks r0c0. After the move right, the pad button and the keypad's Enter
    // both click r0c1, hence its two entries.
    Key(SDLK_RETURN);
    Key(SDLK_RIGHT);
    Pad(SDL_CONTROLLER_BUTTON_A);
    Key(SDLK_KP_ENTER);
    EXPECT_THAT(clicks, testing::ElementsAre("r0c0", "r0c1", "r0c1"));
    // A held key's repeats do not click again.
    SDL_Event repeat{};
    // The event is built by hand so that its repeat field can be set, which is how SDL marks the
    // key-downs sent while a key stays held.
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_RETURN;
    repeat.key.repeat = 1;
    Send(repeat);
    Frames(1);
    EXPECT_EQ(clicks.size(), 3u);
    // An activation shows the pressed look for a moment.
    Button& second = ButtonNamed("Canvas/r0c1");
    EXPECT_EQ(second.CurrentState(), Selectable::State::Pressed);
    // The pressed look must survive the frame run for the repeat above and be gone ten frames
    // later, falling back to the highlight because the widget is still selected.
    Frames(10);
    EXPECT_EQ(second.CurrentState(), Selectable::State::Highlighted);
    // Pointer use hides the keyboard highlight but keeps the place.
    MouseDown({10, 10});
    // The press at {10, 10} hits no button, as the grid begins at {100, 100}, so the highlight
    // goes without any other widget being chosen.
    Frames(1);
    EXPECT_EQ(ButtonNamed("Canvas/r0c1").CurrentState(), Selectable::State::Normal);
    // One press goes straight to r0c2. Had the selection been dropped, this press would have
    // chosen r0c0 again.
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "r0c2");
}

TEST_F(NavigationTest, BlockingOverlayKeepsNavigationInsideThePopup) {
    MakeGrid(Root());
    Key(SDLK_DOWN);
    Key(SDLK_RIGHT);
    ASSERT_EQ(SelectedName(), "r0c1");
    RectTransform& popup = Node("Popup", Root(), {0, 0, 1280, 720});
    popup.gameObject().AddComponent<Image>().SetBlocksInput(true);
    // The popup's grid reuses the screen's names, so the checks below look at the parent to know
    // which r0c0 is meant.
    MakeGrid(popup.transform(), {400, 400});
    // On the screen this press would lead from r0c1 to r0c2. With its selection covered, it starts
    // afresh at the popup's top-left widget instead.
    Key(SDLK_RIGHT);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &popup.transform())
        << "the selection behind the popup is out of reach";
    EXPECT_EQ(SelectedName(), "r0c0");
    // The screen's grid lies above the popup's, at y 100 and 200 against 400, so without the
    // barrier these presses would climb out to it.
    for (int i = 0; i < 4; ++i) Key(SDLK_UP);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &popup.transform());
    Key(SDLK_RETURN);
    EXPECT_THAT(clicks, testing::ElementsAre("r0c0"));
    // Closed: navigation reaches the screen again.
    popup.gameObject().SetActive(false);
    // The selection was inside the popup that has just been hidden. The check asks for a widget of
    // the screen, without fixing which one.
    Key(SDLK_RIGHT);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &Root());
}

TEST_F(NavigationTest, BackCallsTheNewestActiveHandler) {
    // This local hides the fixture's log of the same name; no panels are used here.
    std::vector<std::string> backs;
    GameObject& menu = scene().CreateObject("Menu");
    GameObject& popup = scene().CreateObject("Popup");
    GameObject& shop = scene().CreateObject("Shop");
    // A bare Component is enough as owner: what matters to a handler is whether the owner's object
    // is active and still exists.
    auto& menuOwner = menu.AddComponent<Component>();
    auto& popupOwner = popup.AddComponent<Component>();
    auto& shopOwner = shop.AddComponent<Component>();
    ui.AddBackHandler(menuOwner, [&] { backs.push_back("menu"); });
    // The id is kept because this handler is later removed while its owner stays alive and active.
    const int popupId = ui.AddBackHandler(popupOwner, [&] { backs.push_back("popup"); });
    ui.AddBackHandler(shopOwner, [&] { backs.push_back("shop"); });

    Key(SDLK_ESCAPE);
    shop.SetActive(false);  // a hidden screen does not answer
    Pad(SDL_CONTROLLER_BUTTON_B);
    ui.RemoveBackHandler(popupId);
    Key(SDLK_AC_BACK);
    // Shown again before being destroyed, so that the silence that follows comes from the
    // destruction and not from the object being hidden.
    shop.SetActive(true);
    scene().Destroy(shop);
    Frames(1);
    Key(SDLK_ESCAPE);
    // Shop answers first as the newest. Hidden, it yields to popup; with popup's handler removed,
    // menu answers, and answers again once shop is destroyed.
    EXPECT_THAT(backs, testing::ElementsAre("shop", "popup", "menu", "menu"));
}

TEST_F(NavigationTest, SliderTakesMovesAlongItsAxis) {
    MakeGrid(Root());
    RectTransform& rt = Node("Volume", Root(), {100, 300, 400, 30});
    rt.gameObject().AddComponent<Image>();
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    slider.SetValue(0.5f);
    ui.Select(&slider);
    Key(SDLK_RIGHT);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Two presses, one from the keyboard and one from the pad, add 0.1 each to 0.5.
    EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
    // Seven steps bring 0.7 down to 0. The three left over must be absorbed by the slider,
    // although a press along the row would otherwise navigate.
    for (int i = 0; i < 10; ++i) Key(SDLK_LEFT);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_EQ(ui.Selected(), &slider) << "steps at the end do not leave the slider";
    Key(SDLK_UP);
    // The slider's centre is at x 300 and r1c1's at 290, against 140 and 440 for its neighbours,
    // so r1c1 is the nearest above.
    EXPECT_EQ(SelectedName(), "r1c1") << "the other axis navigates";
}

TEST_F(NavigationTest, PanelsTakeTheFocusAndBackClosesTheTopOneFirst) {
    MakeGrid(Root());
    FocusScope& panel = MakePanel("Panel", Root());
    // The dialog is a child of the panel, so it can be shown only while the panel is active, and
    // the two scopes are nested when both are open.
    FocusScope& dialog = MakePanel("Dialog", panel.transform());
    dialog.SetDefault(Child(dialog, "b"));  // the safe answer
    std::vector<std::string> screenBacks;
    // This handler belongs to no panel. It shows later that an open scope answers back before
    // handlers added to the UI itself.
    auto& owner = scene().CreateObject("Screen").AddComponent<Component>();
    ui.AddBackHandler(owner, [&] { screenBacks.push_back("screen"); });

    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);
    ASSERT_EQ(SelectedName(), "r0c1");
    // Opened by a button: the panel's first widget, then the dialog's default.
    ButtonNamed("Canvas/r0c1").onClick.AddListener([&] { panel.gameObject().SetActive(true); });
    Key(SDLK_RETURN);
    EXPECT_EQ(ui.Selected(), Child(panel, "a")) << "no default: the top-left widget";
    EXPECT_EQ(ui.TopScope(), &panel);
    Key(SDLK_RIGHT);
    // The dialog is opened from "b", which makes the difference visible later, when the focus
    // returns to "a" on request and not to the opener.
    Child(panel, "b")->GetComponent<Button>()->onClick.AddListener([&] {
        dialog.gameObject().SetActive(true);
    });
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(ui.Selected(), Child(dialog, "b"));
    EXPECT_TRUE(ui.Selected()->IsFocusHighlighted());
    for (int i = 0; i < 3; ++i) Key(SDLK_DOWN);
    EXPECT_TRUE(ui.Selected()->transform().IsChildOf(dialog.transform()))
        << "navigation stays inside the top panel";

    // The request is not honoured at once, because the dialog is on top, but it is remembered and
    // replaces "b" as the place to return to when the dialog closes.
    ui.Select(Child(panel, "a"));  // a screen choosing behind the open dialog
    EXPECT_TRUE(ui.Selected()->transform().IsChildOf(dialog.transform()));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(dialog.gameObject().ActiveSelf());
    EXPECT_EQ(ui.Selected(), Child(panel, "a")) << "it takes the focus once the dialog is gone";
    // Moving to "b" before closing shows that the place within the panel does not matter: the
    // focus goes back to r0c1, the button that opened it.
    Key(SDLK_RIGHT);
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(SelectedName(), "r0c1") << "and then to the panel's";
    EXPECT_THAT(backs, testing::ElementsAre("Dialog", "Panel"));
    EXPECT_TRUE(screenBacks.empty());
    Key(SDLK_ESCAPE);
    EXPECT_THAT(screenBacks, testing::ElementsAre("screen")) << "no panel open: the screen's own";

    // A question without a back action keeps the key: nothing behind it answers.
    panel.gameObject().SetActive(true);
    // An empty action is not the same as having no scope. The key is consumed, the panel stays
    // open, and both logs keep their earlier sizes.
    panel.SetBackAction({});
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(screenBacks.size(), 1u);
    EXPECT_EQ(backs.size(), 2u);
}

TEST_F(NavigationTest, PanelOpenedByThePointerTakesTheFocusQuietly) {
    MakeGrid(Root());
    // Built without input blocking, so it is the scope, and not a shade, that has to keep
    // navigation inside.
    FocusScope& panel = MakePanel("Panel", Root(), false);
    panel.SetDefault(Child(panel, "b"));
    ButtonNamed("Canvas/r0c0").onClick.AddListener([&] { panel.gameObject().SetActive(true); });
    // The point is the centre of r0c0, whose listener opens the panel during the click.
    Click({140, 120});
    ASSERT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(ui.Selected(), Child(panel, "b"));
    EXPECT_FALSE(ui.FocusShown()) << "a mouse player sees no focus frame";
    Key(SDLK_LEFT);
    EXPECT_EQ(ui.Selected(), Child(panel, "a"));
    EXPECT_TRUE(ui.FocusShown());
    // The grid lies directly above the panel's buttons, so this press would reach it if the scope
    // did not hold the focus.
    Key(SDLK_UP);
    EXPECT_EQ(ui.Selected(), Child(panel, "a"))
        << "the screen behind a panel without a shade is still out of reach";
}

TEST_F(NavigationTest, FocusFrameSurroundsTheFocusedWidgetOnly) {
    MakeGrid(Root());
    Redraw();
    EXPECT_TRUE(FocusStrokes().empty()) << "nothing focused yet";
    Key(SDLK_DOWN);
    Redraw();
    const UiRect widget{100, 100, 80, 40};
    const std::vector<UiRect> strokes = FocusStrokes();
    // The frame is expected as four separate filled rectangles. Drawing it as a single outline or
    // with more pieces needs a change here.
    ASSERT_EQ(strokes.size(), 4u);
    UiRect frame = strokes[0];
    // Grows one bounding box around the strokes, starting from the first. Each stroke must stay
    // clear of the widget, while the box must enclose it, and together these mean the strokes
    // surround it.
    for (const UiRect& r : strokes) {
        EXPECT_FALSE(r.Overlaps(widget)) << "the frame is drawn around the widget, not over it";
        frame = UiRect::FromCorners(
            {std::min(frame.x, r.x), std::min(frame.y, r.y)},
            {std::max(frame.x + frame.w, r.x + r.w), std::max(frame.y + frame.h, r.y + r.h)});
    }
    EXPECT_TRUE(frame.Contains(widget.Min()) && frame.Contains(widget.Max()));
    // The frame must be narrower than 120, so its left and right margins together stay under 40.
    EXPECT_LT(frame.w, widget.w + 40) << "close around it";

    // Hidden by pointer use, and for a widget behind a blocking overlay.
    MouseDown({5, 5});
    Frames(1);
    Redraw();
    EXPECT_TRUE(FocusStrokes().empty());
    // A key press brings the frame back after the mouse hid it. Without it, the empty result under
    // the shade would prove nothing.
    Key(SDLK_RIGHT);
    RectTransform& shade = Node("Shade", Root(), {0, 0, 1280, 720});
    shade.gameObject().AddComponent<Image>().SetBlocksInput(true);
    Redraw();
    EXPECT_TRUE(FocusStrokes().empty());
}

TEST_F(NavigationTest, AltEnterActivatesNothing) {
    MakeGrid(Root());
    // Something must be selected first, as otherwise Enter would click nothing even without Alt.
    // The plain Enter at the end confirms that the selection was there.
    Key(SDLK_DOWN);
    Key(SDLK_RETURN, KMOD_LALT);
    Key(SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_TRUE(clicks.empty());
    Key(SDLK_RETURN);
    EXPECT_THAT(clicks, testing::ElementsAre("r0c0"));
}

TEST_F(NavigationTest, LeftStickNavigatesAndRepeatsWhileHeld) {
    MakeGrid(Root());
    // Only sends the motion; a frame has to run afterwards before the selection is checked. Values
    // cover SDL's signed 16-bit axis range, with negative meaning left or up.
    const auto stick = [this](SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Send(e);
    };
    stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Frames(1);
    EXPECT_EQ(SelectedName(), "r0c0") << "the first push selects";
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Frames(1);
    EXPECT_EQ(SelectedName(), "r0c1");
    Frames(12);  // held 0.2 s: not yet a repeat
    EXPECT_EQ(SelectedName(), "r0c1");
    // These bring the hold to about 0.7 s. The row ends at r0c2, so further repeats would not
    // show.
    Frames(30);
    EXPECT_EQ(SelectedName(), "r0c2") << "held on, it repeats";
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // past release: a wobble back is no push
    Frames(1);
    stick(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frames(1);
    EXPECT_EQ(SelectedName(), "r0c1");
    stick(SDL_CONTROLLER_AXIS_LEFTX, -12000);  // eased off, but not released: still held
    Frames(30);
    EXPECT_EQ(SelectedName(), "r0c0");
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frames(1);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // A full second passes with the stick centred, longer than the hold that repeated above, so a
    // repeat left running would move on to r0c2.
    Frames(60);
    EXPECT_EQ(SelectedName(), "r0c1") << "a short push moves once";
}

}  // namespace
}  // namespace ui_testing
