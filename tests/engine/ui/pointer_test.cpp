/*
 * Feeds mouse, finger and window events into the interface and checks which button hears about
 * them and in what order. An event is hit-tested against the visible tree, the button under a
 * press captures that pointer, and the later release goes to that button wherever it happens.
 * Watched buttons write to a shared log, and Take empties it, so each expectation covers only what
 * happened since the previous one. Events passed to the lower-level helpers are followed by Frames
 * before the log is read.
 */
#include <gmock/gmock.h>

#include "engine/ui/mask.h"
#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using testing::ElementsAre;
using State = Selectable::State;

// Records a button's press, release and click events as "<name>.<event>".
class PointerTest : public UiTest {
  protected:
    // Each listener keeps its own copy of the name and writes to the fixture's log, so events of
    // several buttons end up in one common order.
    Button& Watched(const std::string& name, Transform& parent, UiRect r) {
        Button& b = MakeButton(name, parent, r);
        b.onPress.AddListener([this, name] { log.push_back(name + ".press"); });
        b.onRelease.AddListener([this, name] { log.push_back(name + ".release"); });
        b.onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        return b;
    }
    // Returns the log and leaves it empty in one step.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(PointerTest, TopmostTargetGetsThePointerAndBlockersSwallowIt) {
    Button& a = Watched("a", Root(), {0, 0, 200, 100});
    Watched("b", Root(), {100, 0, 200, 100});
    // x = 150 lies in the strip from 100 to 200 that both buttons cover; b wins as the later
    // sibling until a is moved to the end.
    Click({150, 50});
    EXPECT_THAT(Take(), ElementsAre("b.press", "b.release", "b.click"));
    Click({50, 50});
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release", "a.click"));
    a.transform().SetAsLastSibling();
    Click({150, 50});
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release", "a.click"));

    // A label on top does not catch the pointer; a child picture reports to its button.
    Node("Label", Root(), {0, 0, 300, 100}).gameObject().AddComponent<Text>("caption");
    Node("Icon", a.transform(), {10, 10, 20, 20}).gameObject().AddComponent<Image>();
    Click({20, 20});
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release", "a.click"));

    // A plain panel on top catches it: nothing below hears, but it is over the interface.
    GameObject& panel = Node("Panel", Root(), {0, 0, 120, 100}).gameObject();
    panel.AddComponent<Image>();
    Click({50, 50});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ui.IsOverUi({50, 50}));
    EXPECT_FALSE(ui.IsOverUi({500, 500}));
    panel.SetActive(false);  // hidden panels catch nothing
    Click({50, 50});
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release", "a.click"));

    // A blocking overlay swallows input everywhere below it, whatever its size; a canvas
    // drawn above it still works.
    Node("Spinner", Root(), {600, 300, 40, 40})
        .gameObject()
        .AddComponent<Image>()
        .SetBlocksInput(true);
    // The spinner is far from both test points, so these results come from the blocking flag and
    // not from its rectangle.
    Click({50, 50});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ui.IsOverUi({1000, 700}));
    Canvas& popups = CreateCanvas(scene(), "Popups");
    popups.SetSortOrder(10);
    Watched("ok", popups.transform(), {0, 0, 50, 50});
    Click({20, 20});
    EXPECT_THAT(Take(), ElementsAre("ok.press", "ok.release", "ok.click"));
}

TEST_F(PointerTest, MaskClipsHitTesting) {
    RectTransform& view = Node("View", Root(), {0, 0, 100, 100});
    view.gameObject().AddComponent<Mask>();
    Watched("row", view.transform(), {0, 50, 100, 100});  // lower half sticks out
    // (50, 120) is inside the row, which spans y 50 to 150, but below the mask's edge at 100. (50,
    // 80) is inside both.
    Click({50, 120});
    EXPECT_TRUE(Take().empty());
    Click({50, 80});
    EXPECT_THAT(Take(), ElementsAre("row.press", "row.release", "row.click"));
}

TEST_F(PointerTest, ClickOnlyWhenReleasedOverTheButtonThatWasPressed) {
    Button& a = Watched("a", Root(), {0, 0, 100, 100});
    Watched("b", Root(), {200, 0, 100, 100});

    MouseMove({50, 50});
    Frames(1);
    EXPECT_EQ(a.CurrentState(), State::Highlighted);
    MouseDown({50, 50});
    Frames(1);
    EXPECT_EQ(a.CurrentState(), State::Pressed);
    // The pointer is now over b, yet b stays silent: a press that began on a belongs to a until it
    // ends.
    MouseMove({250, 50});
    Frames(1);
    EXPECT_EQ(a.CurrentState(), State::Normal) << "held outside: letting go will not click";
    MouseUp({250, 50});
    Frames(1);
    // The release is still reported, so a listener that started something on press can end it, but
    // no click follows.
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release"));

    // Out and back in before letting go still clicks.
    MouseDown({50, 50});
    MouseMove({250, 50});
    MouseMove({60, 60});
    MouseUp({60, 60});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.press", "a.release", "a.click"));

    // Pressed on nothing, released on a button: no click.
    MouseDown({150, 50});
    MouseUp({250, 50});
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // Only the left button operates widgets.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    right.button.x = right.button.y = 50;
    Send(right);
    // Button events for down and up share one SDL structure, so changing the type reuses the
    // button and the position, which lies over a.
    right.type = SDL_MOUSEBUTTONUP;
    Send(right);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerTest, StatesTintOrSwapTheTargetPicture) {
    Button& b = MakeButton("b", Root(), {0, 0, 100, 100});
    Image& image = *b.GetComponent<Image>();
    image.SetDrawable("btn_normal");
    image.SetColor({1, 0.5f, 0.5f, 1});
    Selectable::StateColors colors;
    colors.highlighted = {0.5f, 0.5f, 0.5f, 1};
    b.SetColors(colors);
    MouseMove({50, 50});
    Frames(1);
    // Channel by channel: 1 * 0.5 = 0.5 and 0.5 * 0.5 = 0.25.
    EXPECT_EQ(image.EffectiveColor(), (Color{0.5f, 0.25f, 0.25f, 1})) << "the tint multiplies";
    EXPECT_EQ(image.GetColor(), (Color{1, 0.5f, 0.5f, 1})) << "the picture's own colour stays";

    b.SetTransition(Selectable::Transition::DrawableSwap);
    // There is no entry for the normal state; the image's own drawable, "btn_normal", is shown
    // then.
    b.SetDrawables({"btn_hover", "btn_down", "btn_off"});
    // Switching the transition must also clear the highlight tint, or the swapped pictures would
    // stay darkened. The pointer is still over the button, so the hover picture appears without a
    // new event.
    EXPECT_EQ(image.Tint(), Color::White());
    EXPECT_EQ(image.ShownDrawable(), "btn_hover");
    MouseDown({50, 50});
    Frames(1);
    EXPECT_EQ(image.ShownDrawable(), "btn_down");
    MouseUp({50, 50});
    // Moved away after the release, because a pointer resting on the button would show the hover
    // picture instead.
    MouseMove({500, 500});
    Frames(1);
    EXPECT_EQ(image.ShownDrawable(), "btn_normal");
    b.SetInteractable(false);
    // The state change reaches the image at once, without a frame; the redraw then confirms that
    // the painter gets the swapped name.
    EXPECT_EQ(image.ShownDrawable(), "btn_off");
    Redraw();
    EXPECT_EQ(painter.Of(RecordingPainter::Command::Kind::Image).at(0)->name, "btn_off");
}

TEST_F(PointerTest, DisabledButtonIgnoresPointersAndDisablingEndsAPress) {
    Watched("under", Root(), {0, 0, 100, 100});
    Button& b = Watched("b", Root(), {0, 0, 100, 100});
    int sounds = 0;
    b.SetClickSound([&] {
        ++sounds;
        log.push_back("b.sound");
    });
    b.SetInteractable(false);
    EXPECT_EQ(b.CurrentState(), State::Disabled);
    // The disabled button still catches the pointer, so the click does not fall through to
    // "under".
    Click({50, 50});
    EXPECT_TRUE(Take().empty()) << "neither the disabled button nor what lies below it";

    b.SetInteractable(true);
    Click({50, 50});
    // The sound comes after the release and before the click listeners, so it plays before
    // anything they do.
    EXPECT_THAT(Take(), ElementsAre("b.press", "b.release", "b.sound", "b.click"));

    // Disabled while held (a HUD button whose cooldown starts): the release comes at once,
    // and letting go afterwards neither releases again nor clicks.
    MouseDown({50, 50});
    Frames(1);
    b.SetInteractable(false);
    // No frame runs between disabling and this check: the release is sent from within
    // SetInteractable.
    EXPECT_THAT(Take(), ElementsAre("b.press", "b.release"));
    MouseUp({50, 50});
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // Hidden while held: the same.
    b.SetInteractable(true);
    // The button must be enabled again first, or this press would be ignored and the hidden case
    // not tested.
    MouseDown({50, 50});
    Frames(1);
    b.gameObject().SetActive(false);
    MouseUp({50, 50});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("b.press", "b.release"));
    // Of all the presses above only the one finished while enabled and visible counts as a click.
    EXPECT_EQ(sounds, 1);
}

TEST_F(PointerTest, FingersPressIndependentlyAndAHeldButtonReleasesOnce) {
    Watched("shoot", Root(), {1100, 500, 150, 150});
    Watched("jump", Root(), {900, 550, 100, 100});
    Finger(SDL_FINGERDOWN, 7, {1150, 550});
    Finger(SDL_FINGERDOWN, 8, {950, 600});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("shoot.press", "jump.press"));
    // Capture is kept per finger id, so lifting finger 8 ends its own capture and leaves finger 7
    // on the other button.
    EXPECT_TRUE(ui.IsPointerCaptured(7));
    Finger(SDL_FINGERUP, 8, {950, 600});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("jump.release", "jump.click"));
    EXPECT_FALSE(ui.IsPointerCaptured(8));

    // A second finger on the held button changes nothing until the last one lifts.
    Finger(SDL_FINGERDOWN, 9, {1200, 600});
    Finger(SDL_FINGERUP, 7, {1150, 550});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("shoot.click"));
    Finger(SDL_FINGERUP, 9, {1200, 600});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("shoot.release", "shoot.click"));

    // A finger on the world is not the interface's; mouse events SDL makes from touches are
    // ignored (the finger events already count).
    Finger(SDL_FINGERDOWN, 10, {300, 300});
    Frames(1);
    EXPECT_FALSE(ui.IsPointerCaptured(10));
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    // This id marks mouse events that SDL derives from touches. The position lies on "jump", so
    // the event would log a press if it were counted.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    synthetic.button.x = 950;
    synthetic.button.y = 600;
    Send(synthetic);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerTest, LosingFocusReleasesHeldButtonsWithoutClicks) {
    Watched("shoot", Root(), {0, 0, 100, 100});
    Watched("jump", Root(), {200, 0, 100, 100});
    MouseDown({50, 50});
    Finger(SDL_FINGERDOWN, 3, {250, 50});
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Both kinds of pointer are let go here. The two later events land on their buttons and would
    // produce clicks if the presses were still held.
    Send(focus);
    MouseUp({50, 50});  // arrives after the focus came back: nothing is held any more
    Finger(SDL_FINGERUP, 3, {250, 50});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("shoot.press", "jump.press", "shoot.release", "jump.release"));
    EXPECT_FALSE(ui.IsPointerCaptured(3));
}

TEST_F(PointerTest, MouseOverUiFollowsTheInterfaceAsItChanges) {
    Button& b = Watched("b", Root(), {0, 0, 100, 100});
    // The button covers the origin, so an assumed starting position of (0, 0) would wrongly report
    // true.
    EXPECT_FALSE(ui.IsPointerOverUi()) << "no mouse seen yet";
    MouseMove({50, 50});
    Frames(1);
    EXPECT_TRUE(ui.IsPointerOverUi());
    b.gameObject().SetActive(false);
    // Asked without another frame or mouse event, so the answer must come from the tree as it
    // stands now.
    EXPECT_FALSE(ui.IsPointerOverUi());
}

TEST_F(PointerTest, ListenersOfDestroyedOwnersAreDroppedAndRemovalDuringAClickIsSafe) {
    Button& b = MakeButton("b", Root(), {0, 0, 100, 100});
    GameObject& screen = scene().CreateObject("Screen");
    int owned = 0, second = 0;
    b.onClick.AddListener(screen, [&] { ++owned; });
    int secondId = 0;
    // Captures secondId by reference, because the listener it removes is registered only on the
    // next statement and has no id yet.
    b.onClick.AddListener([&] { b.onClick.RemoveListener(secondId); });
    secondId = b.onClick.AddListener([&] { ++second; });
    Click({50, 50});
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(second, 0) << "removed by an earlier listener of the same click";
    scene().Destroy(screen);
    Frames(1);
    // The remover runs again with an id that is already gone, and that must leave the other
    // listeners alone.
    Click({50, 50});
    EXPECT_EQ(owned, 1);
    // Only the remover is left: the owned listener went with its screen and the second one was
    // removed in the first click.
    EXPECT_EQ(b.onClick.ListenerCount(), 1u);
}

}  // namespace
}  // namespace ui_testing
