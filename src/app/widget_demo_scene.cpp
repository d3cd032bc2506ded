/*
 * Builds a single screen that exercises the UI widgets: controls on the left, tabbed pages in the
 * middle and a long recycling list on the right. Small helpers create positioned nodes, labels,
 * buttons and panels, and the scene function nests them under one canvas. Most interactions report
 * through a shared status line at the bottom. One DemoRows component acts both as the list's data
 * source and as the owner named when listeners are added, while a separate animator drives the
 * progress bar and the ring.
 */
#include "app/widget_demo_scene.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/badge.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"

namespace app {

namespace {

using namespace engine;
using namespace engine::ui;

const Color kInk{0.93f, 0.96f, 1, 1};
const Color kShadow{0.03f, 0.05f, 0.1f, 0.9f};

// Places a node by its top-left corner inside its parent, in canvas units.
RectTransform& Node(Scene& scene, std::string name, Transform& parent, UiRect r) {
    RectTransform& rt = CreateUiObject(scene, std::move(name), parent);
    // The rectangle is split into a size and an offset from the parent's corner, so positions in
    // the calls below are relative to the parent node and not to the canvas.
    rt.Place({0, 0}, r.Size(), r.Min());
    return rt;
}

// The label fills its parent, so a caller places text by creating a node of the wanted size and
// putting the label inside. Colour and outline are defaults that the caller may change through the
// returned reference.
Text& Label(Scene& scene, Transform& parent, std::string text, float size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform& rt = CreateUiObject(scene, "Label", parent);
    rt.Stretch();
    Text& t = rt.gameObject().AddComponent<Text>(std::move(text), size);
    t.SetAlignment(align);
    t.SetColor(kInk);
    t.SetOutline(kShadow, 2);
    return t;
}

// Derives the state images from the base name by suffix: "Art/Ui/button" needs
// "Art/Ui/button_highlighted", "_pressed" and "_disabled" beside it.
void SwapArt(Selectable& s, std::string base) {
    s.SetDrawables({base + "_highlighted", base + "_pressed", base + "_disabled"});
    s.SetTransition(Selectable::Transition::DrawableSwap);
}

// The rows of the list: every fifth row is a tall one with a second line, the others are of
// two heights; each cell is a button that reports its row.
class DemoRows : public Component, public ListDataSource {
  public:
    explicit DemoRows(Ref<Text> status) : status_(status) {}

    int GetNumberOfCells() override { return 1000; }
    // The test for every fifth row comes first, so row 15 is 84 high although it is odd; row 7
    // gets 48 and row 8 gets 60.
    float GetCellViewSize(int row) override { return row % 5 == 0 ? 84.0f : (row % 2 ? 48 : 60); }
    // Makes an empty cell without knowing which row it will show. Cells are reused for different
    // rows, so whatever depends on the row belongs in BindCellView.
    GameObject& CreateCellView(Transform& parent) override {
        RectTransform& cell = CreateUiObject(scene(), "Row", parent);
        cell.gameObject().AddComponent<Image>("Art/Ui/row");
        Button& button = cell.gameObject().AddComponent<Button>();
        button.SetDrawables({"Art/Ui/row_highlighted", "Art/Ui/row_highlighted", {}});
        button.SetTransition(Selectable::Transition::DrawableSwap);
        Text& label = Label(scene(), cell.transform(), "", 20, TextAnchor::MiddleLeft);
        // Replaces the full stretch set by Label with one that leaves a margin, so the text does
        // not touch the edges of the row image.
        label.GetComponent<RectTransform>()->Stretch(16, 4, 16, 4);
        label.SetRichText(true);
        Ref<Text> labelRef(label);
        // The listener is added once per cell and reads the label at click time. Capturing a row
        // number here would go stale as soon as the cell was bound to another row.
        button.onClick.AddListener(*this, [this, labelRef] {
            if (status_ && labelRef) status_->SetText("Picked " + labelRef->PlainText());
        });
        return cell.gameObject();
    }
    // Replaces the whole text, so nothing of the cell's previous row remains. Row 10 shows "#11",
    // "Soldier 370" (10 * 37 % 1000) and, being a multiple of five, a second line with rank 3 (10
    // / 5 % 40 + 1). Ranks run from 1 to 40 and then repeat.
    void BindCellView(GameObject& cell, int row) override {
        std::string text = "<color=#ffd24a>#" + std::to_string(row + 1) + "</color>  Soldier " +
                           std::to_string(row * 37 % 1000);
        if (row % 5 == 0)
            text += "\n<COLOR=#9cf06a>veteran</COLOR> · rank " + std::to_string(row / 5 % 40 + 1);
        // The label is the one Text that CreateCellView puts in a cell; adding another would make
        // this lookup ambiguous.
        cell.GetComponentInChildren<Text>()->SetText(std::move(text));
    }

  private:
    Ref<Text> status_;
};

// Animates the progress bar and the radial fill on unscaled time, so they run while paused.
class DemoAnimator : public Component {
  public:
    DemoAnimator(Ref<ProgressBar> bar, Ref<Image> radial) : bar_(bar), radial_(radial) {}
    void Update() override {
        t_ += Time::unscaledDeltaTime();
        // One cycle takes four seconds. At t_ = 5 the phase is 0.25, so the bar stands at a
        // quarter while the ring, running the other way, is three quarters full.
        const float phase = std::fmod(t_ / 4, 1.0f);
        if (bar_) bar_->SetValue(phase);
        if (radial_) radial_->SetFillAmount(1 - phase);
    }

  private:
    Ref<ProgressBar> bar_;
    Ref<Image> radial_;
    float t_ = 0;
};

// The image is added before the button and carries the normal look; SwapArt supplies the art for
// the other states. The caption is a child that fills the button.
Button& MakeButton(Scene& scene, std::string name, Transform& parent, UiRect r, std::string text) {
    RectTransform& rt = Node(scene, std::move(name), parent, r);
    rt.gameObject().AddComponent<Image>("Art/Ui/button");
    Button& b = rt.gameObject().AddComponent<Button>();
    SwapArt(b, "Art/Ui/button");
    Label(scene, rt.transform(), std::move(text), 24);
    return b;
}

// Returns the panel's own transform, so children are placed relative to its corner. The title
// takes up y 10 to 50, and content should start below that.
Transform& Panel(Scene& scene, std::string name, Transform& parent, UiRect r, std::string title) {
    RectTransform& rt = Node(scene, std::move(name), parent, r);
    rt.gameObject().AddComponent<Image>("Art/Ui/panel");
    Text& t = Label(scene, Node(scene, "Title", rt.transform(), {0, 10, r.w, 40}).transform(),
                    std::move(title), 28);
    t.SetColor({1, 0.86f, 0.45f, 1});
    return rt.transform();
}

}  // namespace

void BuildWidgetDemoScene(Scene& scene) {
    Canvas& canvas = CreateCanvas(scene, "WidgetDemo");
    Transform& root = canvas.transform();
    RectTransform& backdrop = CreateUiObject(scene, "Backdrop", root);
    backdrop.Stretch();
    // The backdrop covers the whole canvas and is purely decorative, so it is taken out of pointer
    // hit testing.
    backdrop.gameObject().AddComponent<Image>("Art/Ui/backdrop").SetRaycastTarget(false);

    // Sits below the three panels, which end at y = 650. It is created first because the handlers
    // further down need a reference to it.
    Text& status = Label(scene, Node(scene, "Status", root, {40, 664, 1200, 40}).transform(),
                         "Mouse, touch, arrows / d-pad and Enter / A; Escape / B is back", 22);
    const Ref<Text> statusRef(status);
    Component& controller =
        scene.CreateObject("WidgetDemoController").AddComponent<DemoRows>(statusRef);
    // Holds the status text by value as a Ref, because the listeners that copy this lambda run
    // long after this function has returned; a reference to the local would dangle.
    const auto report = [statusRef](std::string text) {
        if (statusRef) statusRef->SetText(std::move(text));
    };

    // Left: buttons, slider, toggle, input field, progress bar and a radial fill.
    Transform& left = Panel(scene, "Controls", root, {30, 30, 400, 620}, "Controls");
    Button& play = MakeButton(scene, "ButtonPlay", left, {80, 70, 240, 64}, "Play");
    play.onClick.AddListener(controller, [report] { report("Clicked Play"); });
    play.onPress.AddListener(controller, [report] { report("Play pressed"); });
    Button& shop = MakeButton(scene, "ButtonShop", left, {80, 146, 240, 64}, "Shop");
    // The badge hangs over the button's top right corner: x 214 plus a width of 36 reaches 250 on
    // a button 240 wide, and it starts 10 units above the top.
    RectTransform& dot = Node(scene, "Badge", shop.transform(), {214, -10, 36, 36});
    dot.gameObject().AddComponent<Image>("Art/Ui/badge");
    Badge& badge = dot.gameObject().AddComponent<Badge>();
    badge.SetText(&Label(scene, dot.transform(), "", 18));
    badge.SetCount(3);
    const Ref<Badge> badgeRef(badge);
    shop.onClick.AddListener(controller, [report, badgeRef] {
        // Starting from 3, successive clicks give 51, 99 and 147, which takes the badge from one
        // digit to three.
        if (badgeRef) badgeRef->SetCount(badgeRef->Count() + 48);
        report("Shop: the badge counts up");
    });
    MakeButton(scene, "ButtonLocked", left, {80, 222, 240, 64}, "Locked").SetInteractable(false);

    RectTransform& volume = Node(scene, "Volume", left, {40, 318, 240, 30});
    volume.gameObject().AddComponent<Image>("Art/Ui/slider_track");
    Slider& slider = volume.gameObject().AddComponent<Slider>();
    RectTransform& fill = CreateUiObject(scene, "Fill", volume.transform());
    fill.Stretch();
    fill.gameObject()
        .AddComponent<Image>("Art/Ui/slider_fill")
        .SetFillMethod(FillMethod::Horizontal);
    // The handle gets a parent of its own that spans the track, separate from the fill, so the two
    // rectangles handed to the slider below can change independently.
    RectTransform& handleArea = CreateUiObject(scene, "HandleArea", volume.transform());
    handleArea.Stretch();
    RectTransform& handle = CreateUiObject(scene, "Handle", handleArea.transform());
    handle.SetSizeDelta({36, 36});
    handle.gameObject().AddComponent<Image>("Art/Ui/knob");
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // Ten steps across the range, so the label moves in tens of percent.
    slider.SetStep(0.1f);
    Text& volumeText = Label(scene, Node(scene, "Value", left, {290, 314, 90, 38}).transform(),
                             "70 %", 22, TextAnchor::MiddleLeft);
    const Ref<Text> volumeRef(volumeText);
    slider.onValueChanged.AddListener(controller, [volumeRef](float v) {
        // Rounds instead of truncating, since a float just below 0.7 would otherwise read as 69 %.
        if (volumeRef) volumeRef->SetText(std::to_string(std::lround(v * 100)) + " %");
    });
    slider.SetValue(0.7f);

    RectTransform& vibration = Node(scene, "Vibration", left, {40, 376, 320, 44});
    RectTransform& box = Node(scene, "Box", vibration.transform(), {0, 0, 44, 44});
    box.gameObject().AddComponent<Image>("Art/Ui/toggle_box");
    Toggle& toggle = vibration.gameObject().AddComponent<Toggle>();
    // The toggle sits on the whole row, caption included, while the box is the graphic that shows
    // its state; the check mark set below appears when it is on.
    toggle.SetTargetGraphic(box.gameObject().GetComponent<Image>());
    RectTransform& check = CreateUiObject(scene, "Check", box.transform());
    check.Stretch();
    toggle.SetGraphic(&check.gameObject().AddComponent<Image>("Art/Ui/toggle_check"));
    Label(scene, Node(scene, "Caption", vibration.transform(), {60, 0, 260, 44}).transform(),
          "Vibration", 24, TextAnchor::MiddleLeft);
    // Set before the listener is added, so building the scene does not overwrite the opening
    // status text with "Vibration on".
    toggle.SetIsOn(true);
    toggle.onValueChanged.AddListener(
        controller, [report](bool on) { report(on ? "Vibration on" : "Vibration off"); });

    RectTransform& name = Node(scene, "Name", left, {40, 440, 320, 48});
    name.gameObject().AddComponent<Image>("Art/Ui/field");
    // Clips typed text that is longer than the field, since both labels are children of this node.
    name.gameObject().AddComponent<Mask>();
    InputField& field = name.gameObject().AddComponent<InputField>();
    // The typed text and the hint are two labels with the same margins, so the first typed
    // character appears where the hint began.
    Text& typed = Label(scene, name.transform(), "", 22, TextAnchor::MiddleLeft);
    typed.GetComponent<RectTransform>()->Stretch(14, 0, 14, 0);
    Text& hint = Label(scene, name.transform(), "Your name…", 22, TextAnchor::MiddleLeft);
    hint.GetComponent<RectTransform>()->Stretch(14, 0, 14, 0);
    hint.SetColor({0.6f, 0.66f, 0.78f, 1});
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(16);
    field.onSubmit.AddListener(controller,
                               [report](const std::string& t) { report("Hello, " + t + "!"); });

    RectTransform& track = Node(scene, "ProgressTrack", left, {40, 520, 220, 30});
    track.gameObject().AddComponent<Image>("Art/Ui/bar_track");
    RectTransform& barFill = CreateUiObject(scene, "Progress", track.transform());
    // An inset of 3 on each side leaves the track image visible as a border around the fill.
    barFill.Stretch(3, 3, 3, 3);
    Image& barImage = barFill.gameObject().AddComponent<Image>("Art/Ui/bar_fill");
    ProgressBar& bar = barFill.gameObject().AddComponent<ProgressBar>();
    bar.SetFillImage(&barImage);
    RectTransform& radial = Node(scene, "Radial", left, {290, 500, 70, 70});
    Image& ring = radial.gameObject().AddComponent<Image>("Art/Ui/ring");
    ring.SetFillMethod(FillMethod::Radial360, FillOrigin::Top);
    scene.CreateObject("WidgetDemoAnimator")
        .AddComponent<DemoAnimator>(Ref<ProgressBar>(bar), Ref<Image>(ring));

    // Middle: a tab group whose pages show rich text and a mask.
    Transform& middle = Panel(scene, "Pages", root, {450, 30, 400, 620}, "Tabs");
    GameObject& tabs = Node(scene, "Tabs", middle, {20, 64, 360, 56}).gameObject();
    ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
    const char* const tabNames[] = {"Info", "Rich", "Mask"};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 120 apart and 114 wide, at x 0, 120 and 240; the last ends at 354, inside the
        // 360 of the strip.
        RectTransform& tab = Node(scene, std::string("Tab") + tabNames[i], tabs.transform(),
                                  {120.0f * i, 0, 114, 52});
        tab.gameObject().AddComponent<Image>("Art/Ui/tab");
        Toggle& t = tab.gameObject().AddComponent<Toggle>();
        RectTransform& on = CreateUiObject(scene, "On", tab.transform());
        on.Stretch();
        t.SetGraphic(&on.gameObject().AddComponent<Image>("Art/Ui/tab_on"));
        Label(scene, tab.transform(), tabNames[i], 22);
        // All pages occupy the same rectangle of the panel. Each is handed to its tab as content,
        // so the tab's state decides whether it shows.
        RectTransform& page =
            Node(scene, std::string("Page") + tabNames[i], middle, {24, 136, 352, 460});
        t.SetContent(&page.gameObject());
        // Joins the group last, once the toggle has its graphic and its page.
        t.SetGroup(&group);
        // The cases follow the order of tabNames; a new tab needs an entry there, a larger loop
        // bound and a case here.
        switch (i) {
            case 0:
                Label(scene, page.transform(),
                      "Tabs switch pages; exactly one stays on.\n\nThe list on the right holds "
                      "1,000 rows of varying height drawn by a handful of recycled cells: "
                      "drag it, use the wheel, Page Up / Page Down or the right stick.",
                      21, TextAnchor::UpperLeft)
                    .SetWrap(true);
                break;
            case 1: {
                // The last colour tag is left unclosed on purpose, to show how the parser treats
                // broken markup.
                Text& rich = Label(scene, page.transform(),
                                   "Rich text: <color=yellow>yellow</color>, <COLOR=#5ac8ff>"
                                   "blue in capitals</COLOR>,\n<color=#ff5a3cff>red with alpha"
                                   "</color> and <color=lime>nested <color=white>white"
                                   "</color> green</color>.\nA broken <color=pink>tag stays.",
                                   22, TextAnchor::UpperLeft);
                rich.SetWrap(true);
                rich.SetRichText(true);
                break;
            }
            default: {
                RectTransform& window = Node(scene, "Masked", page.transform(), {56, 40, 240, 240});
                window.gameObject().AddComponent<Image>("Art/Ui/field");
                window.gameObject().AddComponent<Mask>();
                // The art is larger than its window, running from -60 to 300 against 0 to 240, so
                // 60 units stick out on each side for the mask to cut off.
                Node(scene, "Art", window.transform(), {-60, -60, 360, 360})
                    .gameObject()
                    .AddComponent<Image>("Art/Ui/stripes");
                Label(scene,
                      Node(scene, "Caption", page.transform(), {0, 300, 352, 80}).transform(),
                      "A mask clips its children to its rect.", 21, TextAnchor::UpperCenter)
                    .SetWrap(true);
                break;
            }
        }
    }

    // Right: the recycling list.
    Transform& right = Panel(scene, "ListPanel", root, {870, 30, 380, 620}, "Roster");
    RectTransform& list = Node(scene, "Rows", right, {20, 64, 340, 536});
    RecyclingList& rows = list.gameObject().AddComponent<RecyclingList>();
    rows.SetSpacing(6);
    rows.SetDataSource(controller);
    // Comes after the spacing and the data source are set, so the rows are built from both.
    rows.Reload();

    // Gives keyboard and gamepad navigation a starting point on the Play button and routes the
    // back action to the status line. Without a UI module the widgets are still built and this
    // step is skipped.
    if (UiModule* ui = UiModule::Find()) {
        ui->Select(&play);
        ui->AddBackHandler(controller, [report] { report("Back"); });
    }
}

}  // namespace app
