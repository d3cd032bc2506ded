/*
 * Shows a long list with few objects by keeping cells just for the rows in view. Reload reads the
 * source's sizes into sizes_ and starts_, which the scrolling and range code then relies on.
 * Wheel, drag, coasting and navigation all end in SetScrollPosition, which clamps scroll_ and
 * calls UpdateCells to recycle, place and bind cells. Drag samples supply the release velocity
 * that Update then decays frame by frame.
 */
#include "engine/ui/recycling_list.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

// The release speed is measured over the pointer's last moments of travel.
constexpr double kVelocityWindow = 0.1;
constexpr float kStopSpeed = 1;  // canvas units per second

}  // namespace

// Only stores the source: its rows appear after Reload, which reads the count and sizes. A
// component of the wrong kind is logged and leaves the previous source in place.
void RecyclingList::SetDataSource(Component& source) {
    if (!dynamic_cast<ListDataSource*>(&source)) {
        spdlog::error("list \"{}\": the data source is not a ListDataSource", gameObject().Name());
        return;
    }
    source_ = &source;
}

ListDataSource* RecyclingList::Source() const {
    Component* c = source_.Get();
    return c ? dynamic_cast<ListDataSource*>(c) : nullptr;
}

// Created on first use, together with a Mask on the list's object if it has none, so that rows
// partly outside the viewport are clipped.
Transform& RecyclingList::Content() {
    if (GameObject* c = content_.Get()) return c->transform();
    if (!GetComponent<Mask>()) gameObject().AddComponent<Mask>();
    GameObject& content = scene().CreateObject("Content", &transform());
    content.AddComponent<RectTransform>();
    content_ = &content;
    return content.transform();
}

float RecyclingList::ContentSize() const {
    // Ends at the last row's end, so the gap added after it in Reload does not count.
    return sizes_.empty() ? 0 : starts_.back() + sizes_.back();
}

float RecyclingList::ViewportSize() const {
    return std::max(0.0f, Main(RectTransform::FrameOf(gameObject()).size));
}

float RecyclingList::MaxScroll() const {
    return std::max(0.0f, ContentSize() - ViewportSize());
}

void RecyclingList::SetScrollPosition(float position) {
    if (std::isnan(position)) return;
    scroll_ = mathf::Clamp(position, 0, MaxScroll());
    UpdateCells();
}

void RecyclingList::Reload() {
    ListDataSource* source = Source();
    const int count = source ? std::max(0, source->GetNumberOfCells()) : 0;
    sizes_.resize(count);
    starts_.resize(count);
    // Rows of 30 and 50 with spacing 10 start at 0 and 40, and the content is 90 long. Negative
    // and not-a-number sizes become 0, which keeps starts_ from decreasing, as the binary search
    // in ComputeRange requires.
    float at = 0;
    for (int i = 0; i < count; ++i) {
        const float size = source->GetCellViewSize(i);
        sizes_[i] = std::isnan(size) ? 0 : std::max(0.0f, size);
        starts_[i] = at;
        at += sizes_[i] + spacing_;
    }
    // Clearing bound makes UpdateCells call BindCellView again for cells that stay on their row;
    // otherwise they would go on showing the old data.
    for (Cell& c : cells_) c.bound = false;
    SetScrollPosition(scroll_);
}

void RecyclingList::RefreshVisible() {
    for (Cell& c : cells_) c.bound = false;
    UpdateCells();
}

void RecyclingList::ScrollToIndex(int index) {
    if (index < 0 || index >= RowCount()) return;
    velocity_ = 0;
    SetScrollPosition(starts_[index]);
}

void RecyclingList::RevealIndex(int index) {
    if (index < 0 || index >= RowCount()) return;
    // With a viewport of 100 at scroll 0, a row from 80 to 120 moves the scroll to 20, and a row
    // already in view moves nothing. A row starting before the view is aligned by its start, even
    // if it is longer than the viewport.
    const float start = starts_[index], end = start + sizes_[index];
    if (start < scroll_)
        SetScrollPosition(start);
    else if (end > scroll_ + ViewportSize())
        SetScrollPosition(end - ViewportSize());
}

// Rows that merely touch an edge are left out. With three rows of 40, no spacing, a viewport of 40
// and scroll 40, row 0 ends at 40 and fails, row 1 is first, and row 2 starts at 80, so the range
// is 1 to 1. When the viewport lies wholly in a gap, first exceeds last and the range is empty.
RecyclingList::Range RecyclingList::ComputeRange() const {
    const float viewport = ViewportSize();
    const int n = RowCount();
    if (n == 0 || viewport <= 0) return {};
    // Binary search for the first row with pred false (pred is true, then false, along rows).
    const auto firstFailing = [n](auto pred) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (pred(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    // First row ending after the viewport's start; last row starting before its end.
    const int first = firstFailing([&](int i) { return starts_[i] + sizes_[i] <= scroll_; });
    const int last = firstFailing([&](int i) { return starts_[i] < scroll_ + viewport; }) - 1;
    return {first, last};
}

void RecyclingList::Place(GameObject& object, float start, float size) const {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) rt = &object.AddComponent<RectTransform>();
    // The anchors span the parent across the axis and coincide at its start along it. So the cross
    // size follows the parent, while the size delta alone sets the length along the axis.
    rt->SetAnchors({0, 0}, Along(0, 1));
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(Along(size, 0));
    rt->SetAnchoredPosition(Along(start, 0));
}

// Brings the cell objects in line with scroll_. Cells that left the range are released before new
// rows are filled, so one pass can reuse them and CreateCellView is called only when no spare is
// left. Without a source the range is empty and every live cell becomes spare.
void RecyclingList::UpdateCells() {
    ListDataSource* source = Source();
    Transform& content = Content();
    lastViewport_ = ViewportSize();
    range_ = source ? ComputeRange() : Range{};

    // Cells whose row left the view become spare.
    std::erase_if(cells_, [&](const Cell& c) {
        GameObject* object = c.object.Get();
        // A cell whose object is gone is dropped, so a row still in range gets another one in the
        // loop below.
        if (!object) return true;
        if (c.index >= range_.first && c.index <= range_.last) return false;
        object->SetActive(false);
        spare_.push_back(object);
        return true;
    });
    // Dead spares must go before the loop, which uses the object from spare_.back() without a null
    // check.
    std::erase_if(spare_, [](const Ref<GameObject>& r) { return !r; });

    for (int i = range_.first; i <= range_.last; ++i) {
        auto it =
            std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.index == i; });
        if (it == cells_.end()) {
            GameObject* object = nullptr;
            if (!spare_.empty()) {
                object = spare_.back().Get();
                spare_.pop_back();
                object->SetActive(true);
            } else {
                object = &source->CreateCellView(content);
                if (object->transform().Parent() != &content)
                    object->transform().SetParent(&content, false);
            }
            cells_.push_back({i, object, false});
            // The push may have reallocated cells_, so the iterator is taken anew.
            it = cells_.end() - 1;
        }
        if (GameObject* object = it->object.Get()) {
            // Placed on every pass, since sizes and starts may have changed in Reload even for a
            // cell that keeps its row.
            Place(*object, starts_[i], sizes_[i]);
            if (!it->bound) {
                it->bound = true;
                source->BindCellView(*object, i);
            }
        }
    }

    if (auto* rt = content.gameObject().GetComponent<RectTransform>()) {
        rt->SetAnchors({0, 0}, Along(0, 1));
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(Along(ContentSize(), 0));
        // Scrolling moves the content the opposite way; the cells keep their positions inside it.
        rt->SetAnchoredPosition(Along(-scroll_, 0));
    }
}

GameObject* RecyclingList::CellAt(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index) return c.object.Get();
    return nullptr;
}

int RecyclingList::IndexOfCell(const GameObject& object) const {
    const GameObject* content = content_.Get();
    if (!content) return -1;
    // Climbs from the object to the ancestor that is a direct child of the content, which is the
    // only level where cells sit. A spare cell is not in cells_ and gives -1.
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (t->Parent() != &content->transform()) continue;
        for (const Cell& c : cells_)
            if (c.object.Get() == &t->gameObject()) return c.index;
        return -1;
    }
    return -1;
}

int RecyclingList::CellObjectCount() const {
    int n = 0;
    for (const Cell& c : cells_) n += c.object ? 1 : 0;
    for (const Ref<GameObject>& s : spare_) n += s ? 1 : 0;
    return n;
}

Selectable* RecyclingList::NavigateFrom(Selectable& from, NavDirection d) {
    const bool alongAxis = axis_ == Axis::Vertical
                               ? (d == NavDirection::Up || d == NavDirection::Down)
                               : (d == NavDirection::Left || d == NavDirection::Right);
    const int index = IndexOfCell(from.gameObject());
    if (!alongAxis || index < 0) return nullptr;
    const int step = (d == NavDirection::Down || d == NavDirection::Right) ? 1 : -1;
    // Position across the list's axis: the target row's selectable nearest to the old one.
    const auto crossOf = [&](const Selectable& s) {
        const auto* rt = s.GetComponent<RectTransform>();
        const Vec2 c = rt ? rt->ScreenRect().Center() : Vec2{};
        return axis_ == Axis::Vertical ? c.x : c.y;
    };
    // Measured before the loop, because RevealIndex may scroll the starting cell out and reuse it
    // for another row.
    const float fromCross = crossOf(from);
    for (int target = index + step; target >= 0 && target < RowCount(); target += step) {
        // Must come before CellAt, which knows only rows in view. Rows without a usable selectable
        // are passed over, but the list has scrolled to them by then, even if the search ends with
        // null.
        RevealIndex(target);
        GameObject* cell = CellAt(target);
        if (!cell) return nullptr;
        Selectable* best = nullptr;
        float bestDistance = 0;
        for (Selectable* s : cell->GetComponentsInChildren<Selectable>()) {
            if (!s->IsInteractable() || !s->Navigable()) continue;
            const float distance = std::fabs(crossOf(*s) - fromCross);
            if (!best || distance < bestDistance) best = s, bestDistance = distance;
        }
        if (best) return best;
    }
    return nullptr;
}

void RecyclingList::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging_ || velocity_ == 0 || dt <= 0) return;
    // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
    // 1000 is 135 after one second, whether in one step or sixty. A rate of 0 gives 0 at once.
    velocity_ *= std::pow(deceleration_, dt);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    SetScrollPosition(scroll_ + velocity_ * dt);
    // Coasting ends at either end of the content, where the clamp would swallow further movement.
    if (scroll_ <= 0 || scroll_ >= MaxScroll()) velocity_ = 0;
}

void RecyclingList::LateUpdate() {
    // The window (and so the viewport) may have been resized.
    if (ViewportSize() != lastViewport_) UpdateCells();
}

void RecyclingList::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    dragTravel_ = 0;
    samples_.clear();
    // Gives OnEndDrag a starting point even if the drag consists of one move.
    samples_.push_back({Time::realtimeAsDouble(), 0});
}

void RecyclingList::OnDrag(const PointerEvent& e) {
    const float pixelsPerUnit = std::fabs(Main(RectTransform::FrameOf(gameObject()).scale));
    if (pixelsPerUnit <= 0) return;
    // The minus makes the content follow the pointer: at 2 pixels per unit, a delta of -30 scrolls
    // forward by 15.
    const float units = -Main(e.delta) / pixelsPerUnit;
    // Travel is summed apart from scroll_, which is clamped, so the measured speed is the
    // pointer's even when the list is at an end.
    dragTravel_ += units;
    ScrollBy(units);
    const double now = Time::realtimeAsDouble();
    samples_.push_back({now, dragTravel_});
    while (samples_.size() > 2 && samples_.front().time < now - kVelocityWindow)
        samples_.pop_front();
}

void RecyclingList::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    velocity_ = 0;
    const double now = Time::realtimeAsDouble();
    // The oldest sample inside the window; none when the pointer rested before letting go.
    for (const Sample& s : samples_) {
        if (s.time < now - kVelocityWindow) continue;
        const double span = now - s.time;
        // If the travel was 40 at 0.05 s before release and is 60 now, the speed is 20 / 0.05 =
        // 400 units per second. The lower bound on span avoids dividing by almost zero.
        if (span > 1e-6) velocity_ = static_cast<float>((dragTravel_ - s.position) / span);
        break;
    }
    samples_.clear();
}

// The wheel cancels coasting. A horizontal list takes the sideways wheel when it moved and
// otherwise the vertical one, so a plain wheel scrolls it too. At the default sensitivity a
// vertical step of +1 goes back 40 units.
void RecyclingList::OnScroll(const PointerEvent& e) {
    velocity_ = 0;
    const float steps =
        axis_ == Axis::Vertical ? -e.scroll.y : (e.scroll.x != 0 ? e.scroll.x : -e.scroll.y);
    ScrollBy(steps * sensitivity_);
}

}  // namespace engine::ui
