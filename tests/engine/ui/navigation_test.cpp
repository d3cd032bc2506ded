/*
 * Steers the selection with keys and controller buttons and checks which widget is selected, how
 * it looks and what it triggers. Key and Pad take effect before they return, so most checks follow
 * them directly; events built by hand go through Send and need a frame. Activations are collected
 * in a list of button names. The same names recur when a test builds two grids, so there the
 * selected widget's parent tells them apart.
 */
#include <gmock/gmock.h>

#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class NavigationTest : public UiTest {
  protected:
    // A 3 × 2 grid of buttons named "r<row>c<col>", 100 apart.
    void MakeGrid(Transform& parent, Vec2 origin = {100, 100}) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
                // Columns are 150 units apart and rows 100, so the 80 by 40 buttons never overlap
                // and each has a clear neighbour in every direction the grid offers.
                Button& b = MakeButton(name, parent,
                                       {origin.x + 150.0f * c, origin.y + 100.0f * r, 80, 40});
                // The name is captured by copy because the listener outlives the loop iteration.
                b.onClick.AddListener([this, name] { clicks.push_back(name); });
            }
    }
    std::string SelectedName() {
        Selectable* s = ui.Selected();
        return s ? s->gameObject().Name() : "";
    }
    // The path must lead to an existing object with a Button, since both lookups are dereferenced
    // directly.
    Button& ButtonNamed(const std::string& path) {
        return *scene().Find(path)->GetComponent<Button>();
    }
    std::vector<std::string> clicks;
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
    // The first press reaches r1c0; the second finds nothing further left and leaves the selection
    // there.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Key(SDLK_LEFT);
    EXPECT_EQ(SelectedName(), "r1c0");
    Key(SDLK_UP);
    EXPECT_EQ(SelectedName(), "r0c0");

    // Disabled, non-navigable and hidden widgets are passed over.
    ButtonNamed("Canvas/r0c1").SetInteractable(false);
    ButtonNamed("Canvas/r1c1").SetNavigable(false);
    // From r0c0 the disabled r0c1 is skipped. Once r1c2 is hidden too, r1c0 is the only candidate
    // left below r0c2.
    Key(SDLK_RIGHT);
    EXPECT_EQ(SelectedName(), "r0c2");
    ButtonNamed("Canvas/r1c2").gameObject().SetActive(false);
    Key(SDLK_DOWN);
    EXPECT_EQ(SelectedName(), "r1c0") << "the nearest below, even off to the side";
}

TEST_F(NavigationTest, EnterAndButtonAActivateTheSelection) {
    MakeGrid(Root());
    Key(SDLK_RETURN);
    EXPECT_TRUE(clicks.empty()) << "with nothing selected the first press only selects";
    EXPECT_EQ(SelectedName(), "r0c0");
    Key(SDLK_RETURN);
    Key(SDLK_RIGHT);
    Pad(SDL_CONTROLLER_BUTTON_A);
    Key(SDLK_KP_ENTER);
    EXPECT_THAT(clicks, testing::ElementsAre("r0c0", "r0c1", "r0c1"));
    // A held key's repeats do not click again.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_RETURN;
    repeat.key.repeat = 1;
    Send(repeat);
    Frames(1);
    EXPECT_EQ(clicks.size(), 3u);
    // An activation shows the pressed look for a moment.
    Button& second = ButtonNamed("Canvas/r0c1");
    EXPECT_EQ(second.CurrentState(), Selectable::State::Pressed);
    Frames(10);
    EXPECT_EQ(second.CurrentState(), Selectable::State::Highlighted);
    // Pointer use hides the keyboard highlight but keeps the place.
    MouseDown({10, 10});
    Frames(1);
    EXPECT_EQ(ButtonNamed("Canvas/r0c1").CurrentState(), Selectable::State::Normal);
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
    MakeGrid(popup.transform(), {400, 400});
    // The old selection cannot serve as a starting point any more, so the move begins afresh at
    // the popup's top left button.
    Key(SDLK_RIGHT);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &popup.transform())
        << "the selection behind the popup is out of reach";
    EXPECT_EQ(SelectedName(), "r0c0");
    // The outer grid lies above the popup's, so repeated upward moves would reach it if the
    // overlay did not confine them.
    for (int i = 0; i < 4; ++i) Key(SDLK_UP);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &popup.transform());
    Key(SDLK_RETURN);
    EXPECT_THAT(clicks, testing::ElementsAre("r0c0"));
    // Closed: navigation reaches the screen again.
    popup.gameObject().SetActive(false);
    Key(SDLK_RIGHT);
    EXPECT_EQ(ui.Selected()->transform().Parent(), &Root());
}

TEST_F(NavigationTest, BackCallsTheNewestActiveHandler) {
    std::vector<std::string> backs;
    GameObject& menu = scene().CreateObject("Menu");
    GameObject& popup = scene().CreateObject("Popup");
    GameObject& shop = scene().CreateObject("Shop");
    auto& menuOwner = menu.AddComponent<Component>();
    auto& popupOwner = popup.AddComponent<Component>();
    auto& shopOwner = shop.AddComponent<Component>();
    ui.AddBackHandler(menuOwner, [&] { backs.push_back("menu"); });
    const int popupId = ui.AddBackHandler(popupOwner, [&] { backs.push_back("popup"); });
    ui.AddBackHandler(shopOwner, [&] { backs.push_back("shop"); });

    // Expected order: shop is newest and answers; hidden, it yields to popup; with popup's handler
    // removed, menu answers.
    Key(SDLK_ESCAPE);
    shop.SetActive(false);  // a hidden screen does not answer
    Pad(SDL_CONTROLLER_BUTTON_B);
    ui.RemoveBackHandler(popupId);
    Key(SDLK_AC_BACK);
    // Shown again before it is destroyed, so that the destruction and not the hidden state is what
    // silences its handler.
    shop.SetActive(true);
    scene().Destroy(shop);
    Frames(1);
    Key(SDLK_ESCAPE);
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
    EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
    // Each press moves the value by 0.1, as two presses took it from 0.5 to 0.7. Seven presses
    // reach zero and the other three must be absorbed there.
    for (int i = 0; i < 10; ++i) Key(SDLK_LEFT);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_EQ(ui.Selected(), &slider) << "steps at the end do not leave the slider";
    // The slider's centre is at x = 300, and r1c1, centred at 290, is the closest button in the
    // row above it.
    Key(SDLK_UP);
    EXPECT_EQ(SelectedName(), "r1c1") << "the other axis navigates";
}

}  // namespace
}  // namespace ui_testing
