/*
 * Tests a scrolling list that shows a thousand rows with only a few cell objects, through layout,
 * recycling, input and navigation. A data source supplies the row count, heights and cells, and
 * logs what the list asks of it. The fixture attaches that source and calls Reload; each test then
 * moves the list by direct calls or simulated input. Results are read back as visible range,
 * scroll position and cell rectangles in canvas units. After a change to the row count or the axis
 * the tests call Reload again before they check the list.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/recycling_list.h"
#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

// Rows of 80 and 40 units (every third row is tall); each cell is a button with a label.
class Rows : public Component, public ListDataSource {
  public:
    int count = 1000;
    int created = 0;
    // Row indices in the order the list bound them, repeats included.
    std::vector<int> binds;
    std::vector<std::string> clicked;
    std::string prefix = "row ";

    // Each group of three rows takes 80 + 40 + 40 = 160 units, so row 6 starts at 320 and row 7 at
    // 400.
    static float Height(int i) { return i % 3 == 0 ? 80.0f : 40.0f; }
    int GetNumberOfCells() override { return count; }
    float GetCellViewSize(int i) override { return Height(i); }
    GameObject& CreateCellView(Transform& parent) override {
        ++created;
        GameObject& cell = CreateUiObject(scene(), "Cell", parent).gameObject();
        cell.AddComponent<Image>("cell_frame");
        Button& button = cell.AddComponent<Button>();
        // Added once per cell, at creation, so rebinding a recycled cell adds no second listener.
        // The text is read at click time, so the log names the row the cell shows then.
        button.onClick.AddListener(
            [this, &cell] { clicked.push_back(cell.GetComponentInChildren<Text>()->GetText()); });
        RectTransform& label = CreateUiObject(scene(), "Label", cell.transform());
        label.Stretch();
        label.gameObject().AddComponent<Text>();
        return cell;
    }
    void BindCellView(GameObject& cell, int i) override {
        binds.push_back(i);
        cell.GetComponentInChildren<Text>()->SetText(prefix + std::to_string(i));
    }
};

class RecyclingListTest : public UiTest {
  protected:
    static constexpr UiRect kViewport{100, 100, 400, 400};
    // The most rows of 40 or more that a 400-unit viewport can show at once.
    static constexpr int kMaxVisible = 11;

    RecyclingListTest() {
        RectTransform& rt = Node("List", Root(), kViewport);
        rt.gameObject().AddComponent<Image>("list_back");
        list = &rt.gameObject().AddComponent<RecyclingList>();
        rows = &scene().CreateObject("Controller").AddComponent<Rows>();
        // The source has to be in place before Reload, which lays the list out from its rows.
        list->SetDataSource(*rows);
        list->Reload();
    }
    // Every visible row's cell sits where its row is and shows that row.
    void ExpectCellsMatchRows() {
        const auto range = list->VisibleRange();
        float start = 0;
        // The expected position is summed from the heights, independently of the list: with row 2
        // first, start is 80 + 40 = 120.
        for (int i = 0; i < range.first; ++i) start += Rows::Height(i);
        for (int i = range.first; i <= range.last; ++i) {
            GameObject* cell = list->CellAt(i);
            // Guards the dereferences below. A failure ends only this helper, not the test that
            // called it.
            ASSERT_NE(cell, nullptr) << i;
            const UiRect r = cell->GetComponent<RectTransform>()->CanvasRect();
            EXPECT_FLOAT_EQ(r.y, kViewport.y + start - list->ScrollPosition()) << i;
            EXPECT_FLOAT_EQ(r.h, Rows::Height(i)) << i;
            // The prefix is spelled out here, so this helper fits only while rows->prefix is
            // unchanged.
            EXPECT_EQ(cell->GetComponentInChildren<Text>()->GetText(), "row " + std::to_string(i));
            start += Rows::Height(i);
        }
    }
    std::string SelectedRow() {
        Selectable* s = ui.Selected();
        return s ? s->GetComponent<Button>()->gameObject().GetComponentInChildren<Text>()->GetText()
                 : "";
    }

    RecyclingList* list;
    Rows* rows;
};

TEST_F(RecyclingListTest, AThousandRowsOfVaryingHeightReuseAFewCells) {
    EXPECT_FLOAT_EQ(list->ContentSize(), 334 * 80 + 666 * 40);
    EXPECT_EQ(list->VisibleRange().first, 0);
    EXPECT_EQ(list->VisibleRange().last, 6);  // row 7 starts at 400, just below the view
    ExpectCellsMatchRows();

    int mostVisible = 0;
    // Steps of 37 are shorter than the shortest row, 40, so no row is jumped over. The extra 50
    // carries the last step past MaxScroll, where the list has to clamp.
    for (float at = 0; at <= list->MaxScroll() + 50; at += 37) {
        list->SetScrollPosition(at);
        Frames(1);
        mostVisible = std::max(mostVisible, list->VisibleRange().Count());
        ASSERT_LE(list->CellObjectCount(), mostVisible + 2) << at;
    }
    ExpectCellsMatchRows();
    EXPECT_EQ(list->VisibleRange().last, 999);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll());
    EXPECT_LE(rows->created, kMaxVisible);
    EXPECT_EQ(list->CellObjectCount(), rows->created);
    // Scrolling one way, each row was bound once, when it came into view.
    EXPECT_EQ(rows->binds.size(), 1000u);
    EXPECT_EQ(scene().Find("Canvas/List/Content")->transform().ChildCount(), rows->created);

    // Reloading with fewer rows clamps the position and keeps the spare cells.
    rows->count = 5;
    list->Reload();
    // Five rows take 80 + 40 + 40 + 80 + 40 = 280 units, less than the 400 of the viewport, so 0
    // is the only position left.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(list->VisibleRange().Count(), 5);
    EXPECT_EQ(list->CellAt(5), nullptr);
    EXPECT_EQ(list->CellObjectCount(), rows->created);
    ExpectCellsMatchRows();
    rows->prefix = "item ";
    // The new prefix changes neither count nor heights, so binding the visible cells again is
    // enough and no Reload is needed.
    list->RefreshVisible();
    EXPECT_EQ(list->CellAt(4)->GetComponentInChildren<Text>()->GetText(), "item 4");
    rows->count = 0;
    list->Reload();
    EXPECT_EQ(list->VisibleRange().Count(), 0);
}

TEST_F(RecyclingListTest, JumpsToRowsAndDrawsOnlyThoseInView) {
    list->ScrollToIndex(500);
    EXPECT_EQ(list->VisibleRange().first, 500);
    ExpectCellsMatchRows();
    // Row 520 ends at 174 * 80 + 347 * 40 = 27800, so the list moves from 26680, the start of row
    // 500, to 27400.
    list->RevealIndex(520);  // below: scrolled until its bottom edge shows
    const auto* cell = list->CellAt(520)->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(cell->CanvasRect().Bottom(), kViewport.Bottom());
    list->ScrollToIndex(999);
    // Row 999 starts at 53280, but the content is 53360 long and scrolling ends 400 before that,
    // at 52960.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->MaxScroll()) << "as far as the content goes";

    Redraw();
    std::vector<std::string> shown;
    for (int i = list->VisibleRange().first; i <= 999; ++i)
        shown.push_back("row " + std::to_string(i));
    // The match is exact, so a spare cell or a row outside the view that was still painted would
    // fail it.
    EXPECT_THAT(painter.Texts(), testing::UnorderedElementsAreArray(shown));
}

TEST_F(RecyclingListTest, WheelAndDragScrollAndAFlickCoasts) {
    MouseMove({300, 300});
    Wheel(-3);  // towards the user: further down the list
    Frames(1);
    // Three wheel steps of 40 units each.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 120);
    MouseMove({900, 300});
    Wheel(-3);
    Frames(1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 120) << "the wheel scrolls what is under the mouse";

    // A drag that starts on a cell's button scrolls the list; the button does not click.
    MouseDown({300, 400});
    Frames(1);
    // Five moves of 30 make 150, and 120 + 150 = 270, so the distance covered before the drag is
    // recognised counts too. The frame after each move gives the motion a duration, and with it a
    // velocity.
    for (int i = 1; i <= 5; ++i) {
        MouseMove({300, 400.0f - 30 * i});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 270);
    EXPECT_TRUE(list->IsDragging());
    MouseUp({300, 250});
    Frames(1);
    EXPECT_TRUE(rows->clicked.empty());
    EXPECT_GT(list->Velocity(), 0) << "let go while moving: it coasts";
    const float released = list->ScrollPosition();
    Frames(20);
    EXPECT_GT(list->ScrollPosition(), released);
    Frames(240);
    EXPECT_EQ(list->Velocity(), 0);
    const float rest = list->ScrollPosition();
    Frames(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), rest);
    ExpectCellsMatchRows();

    // Holding still before letting go: no coasting. Dragging past the top stops there.
    MouseDown({300, 200});
    MouseMove({300, 3000});
    // The pointer rests for these 30 frames, so the speed of the big jump is gone by the release.
    Frames(30);
    MouseUp({300, 3000});
    Frames(5);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(list->Velocity(), 0);

    // A tap on a cell clicks its row.
    Click({300, 150});
    // The log covers the whole test, so a single entry also shows that neither drag clicked a row.
    EXPECT_THAT(rows->clicked, testing::ElementsAre("row 0"));
}

TEST_F(RecyclingListTest, NavigationBringsTheNextRowsIntoView) {
    // Lies below the list, whose bottom edge is at 500, and so is the next target downwards once
    // the rows run out.
    Button& close = MakeButton("Close", Root(), {200, 600, 100, 50});
    ui.Select(list->CellAt(0)->GetComponent<Button>());
    // Only rows 0 to 6 are in view at first, so the list has to scroll and bind cells as the
    // selection moves on.
    for (int i = 0; i < 20; ++i) Key(SDLK_DOWN);
    EXPECT_EQ(SelectedRow(), "row 20");
    const UiRect r = ui.Selected()->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(r.y, kViewport.y);
    EXPECT_LE(r.Bottom(), kViewport.Bottom());
    EXPECT_LE(list->CellObjectCount(), kMaxVisible);
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_THAT(rows->clicked, testing::ElementsAre("row 20"));
    for (int i = 0; i < 20; ++i) Key(SDLK_UP);
    EXPECT_EQ(SelectedRow(), "row 0");
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);

    // Past the last row, navigation leaves the list.
    rows->count = 3;
    list->Reload();
    ui.Select(list->CellAt(2)->GetComponent<Button>());
    Key(SDLK_DOWN);
    // This button has no label, so the selection is compared by address and not through
    // SelectedRow().
    EXPECT_EQ(ui.Selected(), &close);
}

TEST_F(RecyclingListTest, PageKeysAndTheRightStickScrollTheListInUse) {
    Key(SDLK_PAGEDOWN);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400);
    Key(SDLK_PAGEUP);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    stick.caxis.value = 32767;
    Send(stick);
    Frames(30);
    // Full deflection gives 1200 units a second, so 600 in 30 frames. One frame is worth 20 units,
    // and the tolerance of 25 allows for about one more or less.
    EXPECT_NEAR(list->ScrollPosition(), 1200 * 30 / 60.0f, 25);
    stick.caxis.value = 2000;  // inside the dead zone
    Send(stick);
    Frames(1);
    const float held = list->ScrollPosition();
    Frames(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), held);
    ExpectCellsMatchRows();
}

TEST_F(RecyclingListTest, HorizontalListScrollsAcross) {
    list->SetAxis(RecyclingList::Axis::Horizontal);
    list->Reload();  // the rows are now columns 80 or 40 wide
    EXPECT_EQ(list->VisibleRange().last, 6);
    const UiRect first = list->CellAt(1)->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(first, (UiRect{kViewport.x + 80, kViewport.y, 40, kViewport.h}));

    // With no coasting the position after release is just the dragged distance, 50 + 100 = 150.
    list->SetDecelerationRate(0);
    MouseDown({450, 300});
    Frames(1);
    MouseMove({400, 300});
    Frames(1);
    MouseMove({300, 300});
    Frames(1);
    MouseUp({300, 300});
    Frames(3);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 150) << "dragged left: further along, no coasting";

    list->SetScrollPosition(0);
    ui.Select(list->CellAt(0)->GetComponent<Button>());
    for (int i = 0; i < 12; ++i) Key(SDLK_RIGHT);
    EXPECT_EQ(list->IndexOfCell(ui.Selected()->gameObject()), 12);
    // Column 12 starts at 4 * 160 = 640, beyond the 400 units visible at position 0.
    EXPECT_GT(list->ScrollPosition(), 0);
}

}  // namespace
}  // namespace ui_testing
