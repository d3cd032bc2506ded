/*
 * Tests sliders, toggles, text fields, progress bars and badges with simulated input and direct
 * calls. Each test builds its widget from nodes, connects the parts, then compares the widget's
 * state with what the parts show and which callbacks were heard. Listeners append to vectors, so
 * the number and order of notifications matter as much as the final value. The text field tests
 * share a fixture that wires a field to a label and a placeholder; the field has to be clicked, or
 * selected and confirmed with Return, before typing reaches it.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/badge.h"
#include "engine/ui/input_field.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/utf8.h"

namespace ui_testing {
namespace {

using testing::ElementsAre;

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsDirection) {
    RectTransform& rt = Node("Volume", Root(), {100, 300, 400, 40});
    rt.gameObject().AddComponent<Image>();
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    RectTransform& fill = CreateUiObject(scene(), "Fill", rt.transform());
    fill.Stretch();
    RectTransform& handle = CreateUiObject(scene(), "Handle", rt.transform());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The track runs from x = 100 to 500, so 200 gives (200 - 100) / 400 = 0.25, 400 gives 0.75,
    // and 900 is clamped to 1. The events share one frame, yet each new value is reported
    // separately.
    MouseDown({200, 320});
    MouseMove({400, 325});  // no drag threshold: the value follows at once
    MouseMove({900, 325});
    MouseMove({901, 325});  // still past the end: no change to report
    MouseUp({901, 325});
    Frames(1);
    EXPECT_THAT(heard, ElementsAre(0.25f, 0.75f, 1.0f));
    EXPECT_EQ(fill.AnchorMax().x, 1);
    slider.SetValue(0.5f);
    // NaN is refused, and the slider keeps the 0.5 set just before.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    // Half of the 400 wide track, measured from its left end.
    EXPECT_EQ(fill.CanvasRect(), (UiRect{100, 300, 200, 40}));
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.5f);

    slider.SetDirection(Slider::Direction::BottomToTop);
    // Canvas y grows downwards: (330 - 300) / 40 = 0.75 from the top, so 1 - 0.75 = 0.25 in this
    // direction. The fill then spans the anchors 0.75 to 1.
    Click({300, 330});  // three quarters down: a quarter of the way up
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().y, 1);

    slider.SetInteractable(false);
    // The top of the track would mean a full slider, so an unchanged 0.25 shows that the click was
    // ignored.
    Click({300, 300});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}

TEST_F(WidgetsTest, TabGroupKeepsExactlyOneTabOn) {
    GameObject& bar = Node("Tabs", Root(), {0, 0, 600, 60}).gameObject();
    ToggleGroup& group = bar.AddComponent<ToggleGroup>();
    std::vector<std::string> heard;
    std::vector<Toggle*> tabs;
    std::vector<GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "tab" + std::to_string(i);
        RectTransform& rt = Node(name, bar.transform(), {200.0f * i, 0, 180, 60});
        rt.gameObject().AddComponent<Image>();
        Toggle& tab = rt.gameObject().AddComponent<Toggle>();
        GameObject& page =
            Node("page" + std::to_string(i), Root(), {0, 100, 600, 400}).gameObject();
        // Content and listener are attached before SetGroup, because joining the group may already
        // turn the tab on, and that change has to reach both.
        tab.SetContent(&page);
        // name is copied, as it is gone after this pass of the loop, while heard outlives the
        // listeners' use in this test.
        tab.onValueChanged.AddListener(
            [&heard, name](bool on) { heard.push_back(name + (on ? ".on" : ".off")); });
        tab.SetGroup(&group);
        tabs.push_back(&tab);
        pages.push_back(&page);
    }
    EXPECT_THAT(heard, ElementsAre("tab0.on")) << "a strict group starts with its first tab on";
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());
    heard.clear();

    Click({250, 30});
    // The old tab reports off before the new one reports on.
    EXPECT_THAT(heard, ElementsAre("tab0.off", "tab1.on"));
    EXPECT_EQ(group.ActiveToggle(), tabs[1]);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());
    heard.clear();
    Click({250, 30});
    // Neither a second click nor a direct call may leave a strict group empty, and a refused
    // change notifies nobody.
    tabs[1]->SetIsOn(false);
    EXPECT_TRUE(heard.empty()) << "the tab that is on stays on";
    EXPECT_TRUE(tabs[1]->IsOn());

    ui.Select(tabs[2]);
    Key(SDLK_RETURN);
    EXPECT_THAT(heard, ElementsAre("tab1.off", "tab2.on"));
    // The silence covers the whole exchange: tab2 is turned off by the group without a
    // notification either.
    tabs[1]->SetIsOnWithoutNotify(true);
    EXPECT_THAT(heard, ElementsAre("tab1.off", "tab2.on"));
    EXPECT_FALSE(tabs[2]->IsOn());

    // A group that allows none: the tab that is on turns off when clicked.
    group.SetAllowSwitchOff(true);
    // Tab 1 was turned on silently above, so this click turns it off and leaves the group with
    // none.
    Click({250, 30});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    // Leaving a strict group with none on turns its first member on.
    group.SetAllowSwitchOff(false);
    EXPECT_EQ(group.ActiveToggle(), tabs[0]);
}

TEST_F(WidgetsTest, ToggleShowsItsCheckMark) {
    RectTransform& rt = Node("Sound", Root(), {0, 0, 60, 60});
    rt.gameObject().AddComponent<Image>();
    Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
    Image& check =
        Node("Check", rt.transform(), {10, 10, 40, 40}).gameObject().AddComponent<Image>();
    toggle.SetGraphic(&check);
    // A new toggle is off, and connecting the graphic applies that state at once.
    EXPECT_FALSE(check.Enabled());
    Click({30, 30});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    Click({30, 30});
    EXPECT_FALSE(toggle.IsOn());
}

class InputFieldTest : public UiTest {
  protected:
    InputFieldTest() {
        RectTransform& rt = Node("Name", Root(), {100, 100, 400, 50});
        rt.gameObject().AddComponent<Image>("field_frame");
        field = &rt.gameObject().AddComponent<InputField>();
        label = &Node("Text", rt.transform(), {0, 0, 400, 50}).gameObject().AddComponent<Text>();
        // At this size each character in these tests advances 10 units, and the left alignment
        // starts the text at the field's left edge. The caret check below relies on both.
        label->SetFontSize(20);
        label->SetAlignment(TextAnchor::MiddleLeft);
        placeholder =
            &Node("Hint", rt.transform(), {0, 0, 400, 50}).gameObject().AddComponent<Text>("name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
    }
    InputField* field;
    Text* label;
    Text* placeholder;
    std::vector<std::string> changes, ends, submits;
};

TEST_F(InputFieldTest, EditsUtf8TextByCharacter) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "typing goes nowhere until the field is edited";
    Click({200, 125});
    EXPECT_TRUE(field->IsEditing());
    EXPECT_TRUE(textInputOn);
    Type("h\xC3\xA9llo");  // "héllo"
    // The caret is a byte offset that moves by whole characters: from 6 it steps over o, l and l
    // to 3, just behind the h and the two bytes of é.
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    EXPECT_EQ(field->CaretPosition(), 3u) << "after the two-byte é";
    // Backspace takes the whole é before the caret, and the Delete that follows takes the l after
    // it.
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), "hllo");
    Key(SDLK_DELETE);
    EXPECT_EQ(field->GetText(), "hlo");
    Key(SDLK_HOME);
    Type("\xE2\x86\x92");  // →
    Key(SDLK_END);
    Type("\xF0\x9F\x98\x80");  // a four-byte emoji
    Key(SDLK_LEFT);
    // The caret stands before the emoji, so this removes the o and leaves the arrow, h, l and the
    // emoji.
    Key(SDLK_BACKSPACE);
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);  // already at the end
    EXPECT_EQ(field->GetText(), "\xE2\x86\x92hl\xF0\x9F\x98\x80");
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
    EXPECT_EQ(label->GetText(), field->GetText());
    EXPECT_FALSE(placeholder->Enabled());
    // Two edits before Home, then two insertions and one deletion, plus the first typed word, make
    // six. Caret moves are not reported.
    EXPECT_EQ(changes.size(), 6u);

    // The caret is drawn after the last character while it blinks on.
    Redraw();
    const auto carets = painter.Of(RecordingPainter::Command::Kind::FillRect);
    // The caret is the only filled rectangle painted, so finding exactly one identifies it.
    ASSERT_EQ(carets.size(), 1u);
    // Four characters of 10 units each, although they take 3 + 1 + 1 + 4 = 9 bytes.
    EXPECT_FLOAT_EQ(carets[0]->rect.x, 100 + 4 * 10);

    Key(SDLK_RETURN);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(textInputOn);
    EXPECT_THAT(ends, ElementsAre(field->GetText()));
    EXPECT_THAT(submits, ElementsAre(field->GetText()));
    Redraw();
    EXPECT_TRUE(painter.Of(RecordingPainter::Command::Kind::FillRect).empty());
}

TEST_F(InputFieldTest, LimitAndPasteKeepTextWellFormed) {
    field->SetCharacterLimit(6);
    field->SetText("abc\tdefgh");
    // The tab is dropped and does not count towards the limit, so six letters remain.
    EXPECT_EQ(field->GetText(), "abcdef");
    field->SetText("ab");
    Click({200, 125});
    clipboard = "\xE6\x97\xA5\n\xFF\xE6\x9C\xAC\xE8\xAA\x9E!!";  // 日 \n bad-byte 本語!!
    Key(SDLK_v, KMOD_LCTRL);
    // Two of six characters are taken, which leaves room for four: the line break and the bad byte
    // are dropped, and the second exclamation mark no longer fits.
    EXPECT_EQ(field->GetText(), "ab\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E!");
    Type("more");
    EXPECT_EQ(utf8::Count(field->GetText()), 6u) << "full: typing adds nothing";
    Key(SDLK_HOME);
    Key(SDLK_DELETE);
    Key(SDLK_DELETE);
    clipboard = "xyz";
    Key(SDLK_INSERT, KMOD_LSHIFT);
    // Deleting "ab" made room for two characters, so only "xy" of the pasted text goes in, at the
    // caret.
    EXPECT_EQ(field->GetText(), "xy\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E!");
    Key(SDLK_v);  // without Ctrl, v is only a letter (the text arrives as text input)
    EXPECT_EQ(utf8::Count(field->GetText()), 6u);
    // Lowering the limit trims the text already there, and the caret has to stay inside what is
    // left.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "xy");
    EXPECT_LE(field->CaretPosition(), 2u);
}

TEST_F(InputFieldTest, EscapeOrAClickElsewhereEndsEditingWithoutGoingBack) {
    int backs = 0;
    ui.AddBackHandler(*field, [&] { ++backs; });
    Click({200, 125});
    // The field uses up this Escape to end the edit, and only the next one reaches the back
    // handler.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(backs, 0);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(backs, 1);

    ui.Select(field);
    // On a selected field Return starts an edit; it counts as submitting only while editing, which
    // is why submits stays empty.
    Key(SDLK_RETURN);
    EXPECT_TRUE(field->IsEditing());
    Click({900, 600});
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_TRUE(submits.empty());
}

TEST_F(WidgetsTest, ProgressBarAndBadgeShowTheirValues) {
    Image& fill = Node("Hp", Root(), {0, 0, 200, 20}).gameObject().AddComponent<Image>();
    ProgressBar& bar = fill.gameObject().AddComponent<ProgressBar>();
    bar.SetFillImage(&fill);
    // Connecting the image also sets its fill method, so the caller need not prepare it.
    EXPECT_EQ(fill.GetFillMethod(), FillMethod::Horizontal);
    bar.SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f);
    // Values below the range are clamped to 0.
    bar.SetValue(-3);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
    bar.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(bar.Value(), 0);

    RectTransform& dot = Node("Badge", Root(), {0, 0, 30, 30});
    Badge& badge = dot.gameObject().AddComponent<Badge>();
    Text& count = Node("Count", dot.transform(), {0, 0, 30, 30}).gameObject().AddComponent<Text>();
    badge.SetText(&count);
    // With no count set yet the badge hides its whole object, and the label with it.
    EXPECT_FALSE(dot.gameObject().ActiveSelf());
    badge.SetCount(3);
    EXPECT_TRUE(dot.gameObject().ActiveSelf());
    EXPECT_EQ(count.GetText(), "3");
    badge.SetCount(140);
    // Large counts are shortened to keep the label narrow.
    EXPECT_EQ(count.GetText(), "99+");
    badge.SetCount(0);
    EXPECT_FALSE(dot.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace ui_testing
