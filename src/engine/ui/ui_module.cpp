/*
 * Turns queued SDL events into pointer, drag, scroll, navigation and back calls on widgets, and
 * draws the interface with its focus frame. HandleEvent just queues; BeginFrame replays the queue
 * through Process, where pointers go through a hit test and keys and pad buttons reach Navigate,
 * Submit or Back. Both paths change the selection through SelectInternal. Hit tests and navigation
 * walk the widget tree afresh into a UiCollection, since callbacks may have changed it. Opening or
 * closing a focus scope marks the focus dirty, and ResolveFocus must then run before the selection
 * is acted on or drawn.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {

// The interface as input sees it at one moment: graphics top to bottom and the selectables
// that navigation may reach.
struct UiCollection : UiVisitor {
    // A point hits a graphic when it lies in both rect and clip; raycast and blocks are kept apart
    // because a blocker stops the search even where it is not hit itself.
    struct Hit {
        GameObject* object;
        UiRect rect, clip;
        bool raycast, blocks;
    };
    struct Sel {
        Selectable* selectable;
        UiRect rect, clip;
        std::ptrdiff_t order;  // graphics drawn before it
    };
    std::vector<Hit> hits;
    std::vector<Sel> selectables;
    // Index in hits of the topmost blocking graphic. With -1 for none, order > lastBlocker holds
    // for every selectable.
    std::ptrdiff_t lastBlocker = -1;

    void VisitGraphic(Graphic& g, const UiDrawArgs& args, const UiRect& clip) override {
        // Taken before the push, so it is the blocker's own index. A blocker at index 3 shuts out
        // selectables visited before it (order 3 or less) and leaves those after it (order 4 or
        // more).
        if (g.BlocksInput()) lastBlocker = static_cast<std::ptrdiff_t>(hits.size());
        hits.push_back({&g.gameObject(), args.rect, clip, g.RaycastTarget(), g.BlocksInput()});
    }
    void VisitSelectable(Selectable& s, const UiRect& rect, const UiRect& clip) override {
        selectables.push_back({&s, rect, clip, static_cast<std::ptrdiff_t>(hits.size())});
    }

    static UiCollection Now() {
        UiCollection c;
        WalkUi(c);
        return c;
    }

    struct HitResult {
        GameObject* object = nullptr;
        bool overUi = false;
    };
    // Runs backwards because the graphic drawn last lies on top. A null object with overUi set
    // means a blocker swallowed the point: no widget gets it, yet it counts as over the interface.
    HitResult HitTest(Vec2 p) const {
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            if (it->raycast && it->rect.Contains(p) && it->clip.Contains(p))
                return {it->object, true};
            // The blocker's rect is not tested: nothing below it can be hit, wherever the point
            // is.
            if (it->blocks) return {nullptr, true};
        }
        return {};
    }

    // Selectables navigation may reach: shown above every blocking overlay, interactable,
    // navigable and not clipped away entirely.
    std::vector<const Sel*> Reachable() const {
        // The pointers lead into selectables, so the collection must outlive the result and not
        // grow meanwhile.
        std::vector<const Sel*> out;
        for (const Sel& s : selectables)
            if (s.order > lastBlocker && s.selectable->IsInteractable() &&
                s.selectable->Navigable() && s.rect.Overlaps(s.clip))
                out.push_back(&s);
        return out;
    }
};

namespace {

constexpr float kStickDeadZone = 0.25f;
constexpr float kStickScrollSpeed = 1200;  // canvas units per second at full tilt
// The left stick navigates like the d-pad: a move when pushed past kStickNavigateAt, held it
// repeats, and it is released below kStickReleaseAt (a gap, so a wobble is not a second push).
constexpr float kStickNavigateAt = 0.5f, kStickReleaseAt = 0.3f;
// The first repeat waits for the delay, later ones for the shorter interval.
constexpr float kStickRepeatDelay = 0.4f, kStickRepeatInterval = 0.15f;  // unscaled seconds

// The focus frame: bright, thick and with a dark rim, so it reads on any button colour; the
// focused widget is lightened under it.
const Color kFocusFrame{1, 0.9f, 0.3f, 1};
const Color kFocusRim{0, 0, 0, 0.75f};
const Color kFocusLighten{1, 1, 1, 0.2f};
constexpr float kFocusFrameUnits = 4;  // canvas units at 1280 × 720

// Without a scope every widget qualifies.
bool InScope(const Selectable& s, const FocusScope* scope) {
    return !scope || s.transform().IsChildOf(scope->transform());
}

// The result points into c, so c must be a named collection that lives as long as the result is
// used.
std::vector<const UiCollection::Sel*> ReachableIn(const UiCollection& c, const FocusScope* scope) {
    std::vector<const UiCollection::Sel*> out = c.Reachable();
    std::erase_if(out,
                  [scope](const UiCollection::Sel* s) { return !InScope(*s->selectable, scope); });
    return out;
}

// The top-left of them, or null.
Selectable* TopLeft(const std::vector<const UiCollection::Sel*>& reachable) {
    // The x position counts only when y is exactly equal: a widget at x 300, y 10 comes before one
    // at x 0, y 11.
    const UiCollection::Sel* first = nullptr;
    for (const auto* s : reachable)
        if (!first || s->rect.y < first->rect.y ||
            (s->rect.y == first->rect.y && s->rect.x < first->rect.x))
            first = s;
    return first ? first->selectable : nullptr;
}

bool Contains(const std::vector<const UiCollection::Sel*>& reachable, const Selectable* s) {
    return s && std::any_of(reachable.begin(), reachable.end(),
                            [s](const UiCollection::Sel* r) { return r->selectable == s; });
}

// The side bars are shortened by t at both ends, so a translucent colour is not painted twice at
// the corners. A 100 × 40 rect with t = 4 gets two 100 × 4 bars and two 4 × 32 bars.
void FrameRect(UiPainter& painter, const UiRect& r, float t, Color color) {
    painter.FillRect({r.x, r.y, r.w, t}, color);
    painter.FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    painter.FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    painter.FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

// Paints while the walk visits, so the walk's order is the paint order. clipDepth_ counts the open
// masks and relies on PushClip and PopClip coming in pairs.
class Drawer : public UiVisitor {
  public:
    explicit Drawer(UiPainter& p) : painter_(p) {}
    // A graphic with an empty rect still gets its Draw call, and outside a mask nothing is
    // skipped.
    void VisitGraphic(Graphic& g, const UiDrawArgs& args, const UiRect& clip) override {
        // Inside a mask, what lies wholly outside it is skipped (a list's spare rows).
        if (clipDepth_ > 0 && !args.rect.Empty() && !args.rect.Overlaps(clip)) return;
        g.Draw(painter_, args);
    }
    void PushClip(const UiRect& clip) override {
        ++clipDepth_;
        painter_.PushClip(clip);
    }
    void PopClip() override {
        --clipDepth_;
        painter_.PopClip();
    }

  private:
    UiPainter& painter_;
    int clipDepth_ = 0;
};

// The first live handler of a kind on the object or above it, within its canvas.
template <class H>
H* FindHandler(GameObject* from) {
    // Disabled handlers are passed over and the climb goes on, so a parent can react in place of a
    // disabled child. A null object gives null.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components())
            if (c->IsActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(c.get())) return h;
        // Tested after the components of this object, so a handler on the canvas object itself is
        // still found.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Looks a stored handler up again before it is called: one destroyed or disabled since the gesture
// began comes back as null and is left out.
template <class H>
H* Live(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

// The handler interfaces do not derive from Component, so a cross-cast is needed to store one as a
// Ref<Component>; Live casts it back.
template <class H>
Component* AsComponent(H* h) {
    return h ? dynamic_cast<Component*>(h) : nullptr;
}

}  // namespace

UiPlatform UiPlatform::Sdl() {
    return {[] {
                std::string text;
                // SDL hands over an allocated string, which is copied and then given back with
                // SDL_free. A null result leaves the text empty.
                if (char* clip = SDL_GetClipboardText()) {
                    text = clip;
                    SDL_free(clip);
                }
                return text;
            },
            [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); }};
}

UiModule::UiModule() : platform_(UiPlatform::Sdl()) {}
UiModule::~UiModule() = default;

UiModule* UiModule::Find() {
    return Engine::Exists() ? Engine::Current().GetModule<UiModule>() : nullptr;
}

void UiModule::HandleEvent(const SDL_Event& event) {
    queue_.push_back(event);
}

void UiModule::BeginFrame(Engine&) {
    // Callbacks may queue more events; those wait for the next frame.
    std::vector<SDL_Event> events;
    // The swap also keeps the loop valid: a push_back into the vector being iterated could
    // reallocate it.
    events.swap(queue_);
    for (const SDL_Event& e : events) {
        // A panel opened by the previous event takes the focus before the next one acts.
        ResolveFocus();
        Process(e);
    }
    // The last event may have opened or closed a panel, so the focus is settled before the stick
    // moves it.
    ResolveFocus();
    StickNavigation();
    // Tilt times speed times frame time: half tilt over 0.02 s scrolls 0.5 × 1200 × 0.02 = 12
    // units. Unscaled time keeps the speed independent of the game's time scale.
    if (std::fabs(rightStickY_) > kStickDeadZone)
        ScrollListInUse(rightStickY_ * kStickScrollSpeed * Time::unscaledDeltaTime());
    ResolveFocus();
}

void UiModule::Render(Engine&) {
    ResolveFocus();  // panels opened during the frame are drawn with their focus
    if (painter_) Draw(*painter_);
}

void UiModule::Draw(UiPainter& painter) {
    Drawer drawer(painter);
    WalkUi(drawer);
    // Comes after the walk, so the frame lies over the graphics.
    DrawFocus(painter);
}

// The highlight flag alone is not enough: a highlighted widget that is covered by a blocker,
// clipped away or outside the top scope shows no frame.
bool UiModule::FocusShown() {
    ResolveFocus();
    Selectable* s = selected_.Get();
    return s && s->IsFocusHighlighted() &&
           Contains(ReachableIn(UiCollection::Now(), TopScope()), s);
}

void UiModule::DrawFocus(UiPainter& painter) {
    Selectable* s = selected_.Get();
    // These cheap tests come first, so the tree is not walked when there is no highlight to draw.
    if (!s || !s->IsFocusHighlighted() || !s->IsActiveAndEnabled()) return;
    const UiCollection c = UiCollection::Now();
    const FocusScope* top = TopScope();
    for (const auto* r : c.Reachable()) {
        if (r->selectable != s || !InScope(*s, top)) continue;
        // The smaller ratio decides, and the frame is never thinner than 2 pixels: a 1920 × 1080
        // viewport gives scale 1.5 and t = 6, a 640 × 360 one gives 0.5 and t = 2.
        const float scale = std::min(screen_.viewport.w / 1280, screen_.viewport.h / 720);
        const float t = std::max(2.0f, std::round(kFocusFrameUnits * scale));
        const UiRect& rect = r->rect;
        // The frame reaches 2t beyond the widget, so the widget's own clip keeps it from spilling
        // out of a mask.
        painter.PushClip(r->clip);
        painter.FillRect(rect, kFocusLighten);
        // With t = 4 the rim covers 8 to 2 pixels outside the widget. The bright frame is drawn
        // over its inner part, 6 to 2 pixels outside, which leaves a 2-pixel dark edge and a
        // 2-pixel gap to the widget.
        const UiRect outer{rect.x - 2 * t, rect.y - 2 * t, rect.w + 4 * t, rect.h + 4 * t};
        FrameRect(painter, outer, t * 1.5f, kFocusRim);
        FrameRect(painter, {outer.x + t * 0.5f, outer.y + t * 0.5f, outer.w - t, outer.h - t}, t,
                  kFocusFrame);
        painter.PopClip();
        return;
    }
}

// SDL gives finger positions as fractions of the window: x = 0.5 in a window 1280 wide is 640.
// This brings them to the units of the mouse events.
Vec2 UiModule::FingerPosition(float x, float y) const {
    return {x * screen_.windowSize.x, y * screen_.windowSize.y};
}

void UiModule::Process(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events cover it
            // Until a first mouse event there is no real mouse position, so the wheel and
            // IsPointerOverUi check this flag.
            mouseKnown_ = true;
            PointerMove(kMousePointer,
                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseKnown_ = true;
            const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // Selections made by the screen or by ResolveFocus now come without a highlight,
                // until a navigation key, a pad button or the stick clears the mode.
                pointerMode_ = true;
                PointerDown(kMousePointer, at);
            } else {
                PointerUp(kMousePointer, at);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !mouseKnown_) return;
            // A flipped wheel reports its steps negated; this turns them back, so +y stays away
            // from the user.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise value keeps fractions of a step; where it is 0 the whole steps are used.
            const Vec2 steps{
                e.wheel.preciseX != 0 ? e.wheel.preciseX : static_cast<float>(e.wheel.x),
                e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y)};
            Scroll(pointers_[kMousePointer].position, steps * flip);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made from mouse events
            const Vec2 at = FingerPosition(e.tfinger.x, e.tfinger.y);
            const PointerId id = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                pointerMode_ = true;
                PointerDown(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                PointerMove(id, at);
            } else {
                PointerUp(id, at);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelPointers();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelPointers();
            return;
        case SDL_KEYDOWN:
            OnKey(e.key);
            return;
        case SDL_TEXTINPUT:
            if (InputField* f = editing_.Get()) f->InsertText(e.text.text);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            OnPadButton(e.cbutton.button);
            return;
        case SDL_CONTROLLERAXISMOTION:
            // The axis range is -32768 to 32767, so dividing by 32767 can fall just below -1 and
            // is clamped. The values are only stored here; BeginFrame acts on them once a frame,
            // so a stick held still keeps working without new events.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                rightStickY_ = std::max(-1.0f, e.caxis.value / 32767.0f);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                leftStick_.x = std::max(-1.0f, e.caxis.value / 32767.0f);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                leftStick_.y = std::max(-1.0f, e.caxis.value / 32767.0f);
            return;
        default:
            return;
    }
}

void UiModule::OnKey(const SDL_KeyboardEvent& key) {
    // The field being edited sees each key first; keys it does not use go on to navigation.
    if (InputField* f = editing_.Get(); f && f->HandleKey(key)) return;
    // Auto-repeat moves the focus and turns pages, but Submit and Back need a fresh press, so a
    // held key does not close one panel after another.
    const bool repeat = key.repeat != 0;
    switch (key.keysym.sym) {
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
            pointerMode_ = false;
            break;
        default:
            break;
    }
    switch (key.keysym.sym) {
        case SDLK_UP:
            Navigate(NavDirection::Up);
            return;
        case SDLK_DOWN:
            Navigate(NavDirection::Down);
            return;
        case SDLK_LEFT:
            Navigate(NavDirection::Left);
            return;
        case SDLK_RIGHT:
            Navigate(NavDirection::Right);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter switches the window to full screen and back; it presses nothing.
            if (!repeat && !(key.keysym.mod & KMOD_ALT)) Submit();
            return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat) Back();
            return;
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN: {
            const UiCollection c = UiCollection::Now();
            // Scrolls by one viewport, negative for page up.
            if (RecyclingList* list = ListInUse(c))
                list->ScrollBy((key.keysym.sym == SDLK_PAGEUP ? -1 : 1) * list->ViewportSize());
            return;
        }
        default:
            return;
    }
}

void UiModule::OnPadButton(uint8_t button) {
    pointerMode_ = false;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            Navigate(NavDirection::Up);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            Navigate(NavDirection::Down);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Navigate(NavDirection::Left);
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Navigate(NavDirection::Right);
            return;
        case SDL_CONTROLLER_BUTTON_A:
            Submit();
            return;
        case SDL_CONTROLLER_BUTTON_B:
            Back();
            return;
        default:
            return;
    }
}

PointerEvent UiModule::EventFor(PointerId id, const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointer = id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

void UiModule::UpdateHover(PointerId id, Pointer& p, GameObject* under) {
    // A label and its button lead to the same handler, so moving between them sends no exit and
    // enter.
    PointerHandler* now = FindHandler<PointerHandler>(under);
    // A handler disabled or destroyed meanwhile counts as none and gets no exit call.
    PointerHandler* old = Live<PointerHandler>(p.hover);
    if (now == old) return;
    const PointerEvent e = EventFor(id, p);
    p.hover = AsComponent(now);
    if (old) old->OnPointerExit(e);
    if (now) now->OnPointerEnter(e);
}

void UiModule::PointerDown(PointerId id, Vec2 position) {
    const UiCollection c = UiCollection::Now();
    const auto hit = c.HitTest(position);
    Pointer& p = pointers_[id];
    p.position = p.pressPosition = position;
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    // Remembers where the press began, a blocker included; it holds until the release, wherever
    // the pointer goes.
    p.captured = hit.overUi;
    UpdateHover(id, p, hit.object);

    PointerHandler* press = FindHandler<PointerHandler>(hit.object);
    // A press anywhere but on the edited field ends the edit.
    if (InputField* f = editing_.Get(); f && press != f) f->EndEdit();
    // A usable, navigable widget becomes the selection without a highlight. A press on anything
    // else keeps the selection and only hides its highlight.
    auto* selectable = dynamic_cast<Selectable*>(press);
    if (selectable && selectable->Navigable() && selectable->IsInteractable())
        SelectInternal(selectable, false);
    else if (Selectable* s = selected_.Get())
        s->SetSelected(true, false);  // pointer use hides the keyboard highlight
    // Stored as Refs before the callback runs, because the widgets may be disabled or destroyed
    // before the release.
    p.press = AsComponent(press);
    p.drag = AsComponent(FindHandler<DragHandler>(hit.object));
    if (press) press->OnPointerDown(EventFor(id, p));
    // A handler without a threshold, such as a slider, starts its drag with the press itself.
    if (DragHandler* drag = Live<DragHandler>(p.drag); drag && !drag->UseDragThreshold())
        BeginDrag(id, p);
}

void UiModule::BeginDrag(PointerId id, Pointer& p) {
    p.dragging = true;
    // No click follows, even when the pressed widget is its own drag handler.
    p.eligibleForClick = false;
    const PointerEvent e = EventFor(id, p);
    // A drag handler above the pressed widget takes the gesture from it.
    if (p.press.Get() != p.drag.Get()) {
        // This is the widget's release; clearing press afterwards keeps PointerUp from sending a
        // second one.
        if (auto* press = Live<PointerHandler>(p.press)) press->OnPointerUp(e);
        p.press.Reset();
    }
    if (auto* drag = Live<DragHandler>(p.drag)) drag->OnBeginDrag(e);
}

void UiModule::PointerMove(PointerId id, Vec2 position) {
    Pointer& p = pointers_[id];
    const Vec2 delta = position - p.position;
    p.position = position;
    // The mouse hovers without a button held, a finger only while it is down.
    if (id == kMousePointer || p.down)
        UpdateHover(id, p, UiCollection::Now().HitTest(position).object);
    if (!p.down || !Live<DragHandler>(p.drag)) return;
    if (!p.dragging) {
        // Measured from the press position, so slow moves add up. With a threshold of 10, two
        // moves of 6 in one direction start the drag at the second; its first OnDrag has a delta
        // of 6, while pressPosition still gives the full 12.
        if (Vec2::Distance(position, p.pressPosition) < dragThreshold_) return;
        BeginDrag(id, p);
    }
    // Looked up again, since OnBeginDrag may have disabled the handler.
    if (auto* drag = Live<DragHandler>(p.drag)) drag->OnDrag(EventFor(id, p, delta));
}

void UiModule::PointerUp(PointerId id, Vec2 position) {
    auto it = pointers_.find(id);
    // A release without a recorded press is ignored, as after CancelPointers has ended it.
    if (it == pointers_.end() || !it->second.down) return;
    // Brings hover and drag to the release point before they end.
    if (position != it->second.position) PointerMove(id, position);
    Pointer& p = it->second;
    const PointerEvent e = EventFor(id, p);
    p.down = false;
    if (p.dragging)
        if (auto* drag = Live<DragHandler>(p.drag)) drag->OnEndDrag(e);
    // The order is end of drag, up, click. The click needs a new hit test, because the pointer may
    // have left the widget and OnPointerUp may have changed the interface.
    if (auto* press = Live<PointerHandler>(p.press)) {
        press->OnPointerUp(e);
        if (p.eligibleForClick &&
            FindHandler<PointerHandler>(UiCollection::Now().HitTest(position).object) == press)
            press->OnPointerClick(e);
    }
    p.press.Reset();
    p.drag.Reset();
    p.dragging = p.captured = false;
    if (id != kMousePointer) {
        // A finger that lifts leaves whatever it was over.
        if (auto* hover = Live<PointerHandler>(p.hover)) hover->OnPointerExit(e);
        // The mouse entry stays, as it carries the hover and the position for the wheel.
        pointers_.erase(id);
    }
}

void UiModule::CancelPointers() {
    // No button-up will come for a press the window lost: end them now, without clicks.
    for (auto& [id, p] : pointers_) {
        // A mouse that only hovers is left as it is.
        if (!p.down) continue;
        const PointerEvent e = EventFor(id, p);
        p.down = false;
        if (p.dragging)
            if (auto* drag = Live<DragHandler>(p.drag)) drag->OnEndDrag(e);
        if (auto* press = Live<PointerHandler>(p.press)) press->OnPointerUp(e);
        if (auto* hover = Live<PointerHandler>(p.hover); hover && id != kMousePointer)
            hover->OnPointerExit(e);
        p.press.Reset();
        p.drag.Reset();
        p.dragging = p.captured = false;
    }
    // Erased after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(pointers_, [](const auto& entry) { return entry.first != kMousePointer; });
}

void UiModule::Scroll(Vec2 position, Vec2 steps) {
    // The search climbs from the graphic hit, so the wheel over a button in a list reaches the
    // list.
    if (auto* handler = FindHandler<ScrollHandler>(UiCollection::Now().HitTest(position).object)) {
        PointerEvent e;
        e.position = position;
        e.scroll = steps;
        handler->OnScroll(e);
    }
}

// Also true wherever a blocking graphic stops the hit test, even outside its rect.
bool UiModule::IsOverUi(Vec2 windowPixels) const {
    return UiCollection::Now().HitTest(windowPixels).overUi;
}

bool UiModule::IsPointerOverUi() const {
    const auto it = pointers_.find(kMousePointer);
    return mouseKnown_ && it != pointers_.end() && IsOverUi(it->second.position);
}

// Stays true when the held pointer leaves the interface, and stays false for a press begun outside
// that moves onto it.
bool UiModule::IsPointerCaptured(PointerId pointer) const {
    const auto it = pointers_.find(pointer);
    return it != pointers_.end() && it->second.down && it->second.captured;
}

bool UiModule::IsEditingText() const {
    return editing_.Get() != nullptr;
}

Selectable* UiModule::Selected() const {
    return selected_.Get();
}

void UiModule::Select(Selectable* selectable) {
    // Behind the top panel: it gets the focus when that panel closes, not before.
    if (FocusScope* top = TopScope(); top && selectable && !InScope(*selectable, top)) {
        top->SetReturnFocus(selectable);
        return;
    }
    SelectInternal(selectable, !pointerMode_);
}

// Selecting the same widget again just updates its highlight; null clears the selection.
void UiModule::SelectInternal(Selectable* s, bool highlight) {
    Selectable* old = selected_.Get();
    if (old && old != s) old->SetSelected(false, false);
    // Set before the edit ends, so code run by EndEdit already sees the new selection.
    selected_ = s;
    if (InputField* f = editing_.Get(); f && f != s) f->EndEdit();
    if (!s) return;
    s->SetSelected(true, highlight);
    // A selection without a highlight does not scroll, so a press does not move the list under the
    // pointer.
    if (highlight)
        if (auto* list = s->gameObject().GetComponentInParent<RecyclingList>())
            list->RevealIndex(list->IndexOfCell(s->gameObject()));
}

void UiModule::Navigate(NavDirection direction) {
    ResolveFocus();
    const UiCollection c = UiCollection::Now();
    const std::vector<const UiCollection::Sel*> reachable = ReachableIn(c, TopScope());
    // A selection that is disabled, covered or outside the top scope is not among the reachable
    // ones and counts as none.
    const UiCollection::Sel* current = nullptr;
    for (const auto* s : reachable)
        if (s->selectable == selected_.Get()) current = s;
    if (!current) {
        // Nothing usable selected: start at the top-left widget.
        if (Selectable* first = TopLeft(reachable)) SelectInternal(first, true);
        return;
    }
    Selectable& from = *current->selectable;
    // The widget has the first say: a slider uses moves along its axis as steps, and the focus
    // stays.
    if (from.OnMove(direction)) return;
    // Next the list may choose within itself; null leaves the move to the search below.
    if (auto* list = from.gameObject().GetComponentInParent<RecyclingList>())
        if (Selectable* next = list->NavigateFrom(from, direction)) {
            SelectInternal(next, true);
            return;
        }
    // The nearest in that direction by the gaps between the rects, so a wide slider beside a
    // row of buttons does not steal the move to the next button: the gap along the move, plus
    // twice the gap across it (0 for widgets in line), centres offset across as a tie-break.
    const Vec2 dir = NavVector(direction);
    const bool horizontal = dir.x != 0;
    const UiRect& at = current->rect;
    const Vec2 origin = at.Center();
    // Gives a rect's start and end along the move or across it: for a horizontal move, along is x
    // and across is y; for a vertical move they change places.
    const auto span = [horizontal](const UiRect& r, bool along) {
        const bool x = along == horizontal;
        return std::pair{x ? r.x : r.y, x ? r.x + r.w : r.y + r.h};
    };
    const UiCollection::Sel* best = nullptr;
    float bestScore = 0;
    for (const auto* s : reachable) {
        if (s == current) continue;
        const Vec2 v = s->rect.Center() - origin;
        // The centre must lie strictly ahead, so widgets level with this one or behind it are out.
        if (Vec2::Dot(v, dir) <= 0) continue;
        const auto [fromMin, fromMax] = span(at, true);
        const auto [toMin, toMax] = span(s->rect, true);
        // A positive sum is a move towards larger coordinates, measured from this widget's far
        // edge to the other's near edge; otherwise the edges change roles. Overlapping rects give
        // 0.
        const float gap = std::max(0.0f, dir.x + dir.y > 0 ? toMin - fromMax : fromMin - toMax);
        const auto [fromLo, fromHi] = span(at, false);
        const auto [toLo, toHi] = span(s->rect, false);
        const float across = std::max({0.0f, toLo - fromHi, fromLo - toHi});
        const float offset = std::fabs(horizontal ? v.y : v.x);
        // Moving right from x 0–100, y 0–40: a button at x 120–220, y 0–40 scores 20. One at x
        // 110–210, y 60–100 is nearer along the move but scores 10 + 2 × 20 + 0.1 × 60 = 56, so
        // the first wins.
        const float score = gap + 2 * across + 0.1f * offset;
        // Strictly less, so of equal scores the one visited first stays.
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    // With nowhere to go the current widget is highlighted, so a key pressed after pointer use
    // still shows where the focus is.
    if (best)
        SelectInternal(best->selectable, true);
    else
        from.SetSelected(true, true);
}

void UiModule::Submit() {
    ResolveFocus();
    // Checked against the reachable widgets, so a selection that was disabled or lies behind a
    // panel is not activated.
    const UiCollection c = UiCollection::Now();
    for (const auto* s : ReachableIn(c, TopScope()))
        if (s->selectable == selected_.Get()) {
            s->selectable->SetSelected(true, true);
            s->selectable->OnSubmit();
            return;
        }
    Navigate(NavDirection::Down);  // nothing selected yet: the first press selects
}

void UiModule::Back() {
    // The first press only leaves the text field; a panel needs another one.
    if (InputField* f = editing_.Get()) {
        f->EndEdit();
        return;
    }
    // The top panel or dialog first; a scope without a back action keeps the key.
    if (FocusScope* top = TopScope()) {
        // Noted before the action runs, so code it calls already sees BackUsedThisFrame return
        // true.
        if (top->HasBackAction()) backUsedFrame_ = Time::frameCount();
        top->RunBackAction();
        return;
    }
    // Handlers of destroyed owners are dropped here, so an owner need not remove its own. The
    // newest enabled one wins; a disabled owner is skipped but keeps its place.
    std::erase_if(backHandlers_, [](const BackHandler& h) { return !h.owner; });
    for (auto it = backHandlers_.rbegin(); it != backHandlers_.rend(); ++it) {
        if (!it->owner->IsActiveAndEnabled()) continue;
        const std::function<void()> fn = it->fn;  // the handler may change the list
        backUsedFrame_ = Time::frameCount();
        fn();
        return;
    }
}

bool UiModule::BackUsedThisFrame() const {
    return backUsedFrame_ == Time::frameCount();
}

int UiModule::AddBackHandler(Component& owner, std::function<void()> handler) {
    backHandlers_.push_back({++lastBackId_, &owner, std::move(handler)});
    return lastBackId_;
}

void UiModule::RemoveBackHandler(int id) {
    std::erase_if(backHandlers_, [id](const BackHandler& h) { return h.id == id; });
}

void UiModule::OpenScope(FocusScope& scope) {
    // A scope opened again is taken out first, so it moves to the top and is listed once.
    std::erase_if(scopes_, [&scope](const Ref<FocusScope>& s) { return !s || s.Get() == &scope; });
    Selectable* before = selected_.Get();
    // A widget inside the scope is no place to return to once the scope closes, so only one
    // outside it is kept.
    scope.SetReturnFocus(before && !InScope(*before, &scope) ? before : nullptr);
    scopes_.push_back(&scope);
    // The focus is chosen later, by ResolveFocus, so the panel can still be filled or select a
    // widget itself.
    focusDirty_ = true;
}

void UiModule::CloseScope(FocusScope& scope) {
    const auto it = std::find_if(scopes_.begin(), scopes_.end(),
                                 [&scope](const Ref<FocusScope>& s) { return s.Get() == &scope; });
    // Closing a scope that is not listed changes nothing, so a second close does not overwrite the
    // widget to restore.
    if (it == scopes_.end()) return;
    scopes_.erase(it);
    restoreTo_ = scope.ReturnFocus();
    focusDirty_ = true;
}

FocusScope* UiModule::TopScope() {
    // A disabled scope is passed over but stays listed, and counts again once enabled.
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if (FocusScope* s = it->Get(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

void UiModule::ResolveFocus() {
    if (!focusDirty_) return;
    // Cleared first: a scope opened by a callback further down sets it again, and the next call
    // handles that one.
    focusDirty_ = false;
    const UiCollection c = UiCollection::Now();
    FocusScope* top = TopScope();
    const std::vector<const UiCollection::Sel*> reachable = ReachableIn(c, top);
    // Taken once and cleared, so an old widget is not restored at some later change.
    Selectable* restore = restoreTo_.Get();
    restoreTo_.Reset();
    // A widget the screen chose itself stays; otherwise the widget that opened the panel just
    // closed, or the top panel's default, or its first widget.
    if (Contains(reachable, selected_.Get())) return;
    // Stays null when no panel is open and there is nothing to restore; the selection is then left
    // alone.
    Selectable* next = nullptr;
    if (Contains(reachable, restore))
        next = restore;
    else if (top && Contains(reachable, top->Default()))
        next = top->Default();
    else if (top)
        next = TopLeft(reachable);
    if (next) SelectInternal(next, !pointerMode_);
}

void UiModule::StickNavigation() {
    const Vec2 v = leftStick_;
    // The stronger axis counts, so a diagonal push gives one of four directions; on a tie the
    // horizontal one wins.
    const float along = std::max(std::fabs(v.x), std::fabs(v.y));
    if (along < kStickReleaseAt) {
        stickDirection_ = -1;
        return;
    }
    // Between the two limits only a stick already pushed goes on: 0.6 moves, easing to 0.4 keeps
    // repeating, 0.2 releases, and 0.4 after that does nothing.
    if (along < kStickNavigateAt && stickDirection_ < 0) return;
    const NavDirection d = std::fabs(v.x) >= std::fabs(v.y)
                               ? (v.x > 0 ? NavDirection::Right : NavDirection::Left)
                               : (v.y > 0 ? NavDirection::Down : NavDirection::Up);
    const float now = Time::unscaledTime();
    // A stick held one way moves at about 0, 0.4, 0.55 and 0.7 seconds. A new direction moves at
    // once and starts the long delay again.
    if (stickDirection_ == static_cast<int>(d)) {
        if (now < stickRepeatAt_) return;
        stickRepeatAt_ = now + kStickRepeatInterval;
    } else {
        stickDirection_ = static_cast<int>(d);
        stickRepeatAt_ = now + kStickRepeatDelay;
    }
    pointerMode_ = false;
    Navigate(d);
}

void UiModule::SetEditing(InputField* field) {
    InputField* old = editing_.Get();
    if (old == field) return;
    // Replaced before the old field ends its edit: should that lead to ReleaseEditing, the old
    // field is no longer current and text input is not switched off for the new one.
    editing_ = field;
    if (old) old->EndEdit();
    if (platform_.textInput) platform_.textInput(field != nullptr);
}

void UiModule::ReleaseEditing(InputField& field) {
    // Only the current field may release, so a late call from an earlier one does not end another
    // field's editing.
    if (editing_.Get() != &field) return;
    editing_.Reset();
    if (platform_.textInput) platform_.textInput(false);
}

// The list holding the selection comes first, even when the pointer is over another one.
RecyclingList* UiModule::ListInUse(const UiCollection& c) const {
    if (Selectable* s = selected_.Get(); s && s->IsActiveAndEnabled())
        if (auto* list = s->gameObject().GetComponentInParent<RecyclingList>()) return list;
    // Otherwise the topmost list shown above every blocking overlay.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(c.hits.size()) - 1; i > c.lastBlocker; --i)
        if (auto* list = c.hits[i].object->GetComponentInParent<RecyclingList>()) return list;
    return nullptr;
}

void UiModule::ScrollListInUse(float units) {
    const UiCollection c = UiCollection::Now();
    if (RecyclingList* list = ListInUse(c)) list->ScrollBy(units);
}

}  // namespace engine::ui
