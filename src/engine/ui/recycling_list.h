#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class Selectable;

// What a RecyclingList shows. Implemented by a component (the screen's controller).
class ListDataSource {
  public:
    virtual ~ListDataSource() = default;
    virtual int GetNumberOfCells() = 0;
    // Height of the row (width, in a horizontal list), canvas units.
    virtual float GetCellViewSize(int dataIndex) = 0;
    // Builds a new cell object under parent. The list places it and reuses it for other rows.
    virtual GameObject& CreateCellView(Transform& parent) = 0;
    // Shows row dataIndex in a cell, new or reused.
    virtual void BindCellView(GameObject& cell, int dataIndex) = 0;
};

// A scrolling list of any number of rows of varying size that keeps cell objects only for the
// rows in view: a cell scrolled out is hidden and reused for the next row scrolled in. Its own
// rect is the viewport (it clips); the cells sit on a "Content" child. Scrolls by the mouse
// wheel, by dragging with inertia, by navigation (the selection is kept in view, and moving
// past the first or last visible row brings the next one in), by the gamepad's right stick and
// Page Up / Page Down. Rows flow top to bottom (or left to right, horizontal).
class RecyclingList : public Component, public DragHandler, public ScrollHandler {
  public:
    enum class Axis { Vertical, Horizontal };
    struct Range {
        int first = 0, last = -1;  // inclusive; empty when first > last
        int Count() const { return last >= first ? last - first + 1 : 0; }
    };

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis a) { axis_ = a; }
    // Gap between rows (not negative: rows never overlap).
    void SetSpacing(float s) { spacing_ = std::max(0.0f, s); }
    // Canvas units per wheel step.
    void SetScrollSensitivity(float units) { sensitivity_ = units; }
    // Fraction of the coasting speed kept after one second; 0 stops at release.
    void SetDecelerationRate(float rate) { deceleration_ = mathf::Clamp01(rate); }

    // source must be a component implementing ListDataSource.
    void SetDataSource(Component& source);
    // Reads the row count and sizes again and rebinds the visible cells; the scroll position
    // stays (clamped to the new content).
    void Reload();
    // Rebinds the visible cells (row data changed, count and sizes did not).
    void RefreshVisible();

    // Puts the row at the start of the viewport (as far as the content allows).
    void ScrollToIndex(int index);
    // Scrolls the least needed to show the whole row.
    void RevealIndex(int index);
    float ScrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    void ScrollBy(float delta) { SetScrollPosition(scroll_ + delta); }
    float MaxScroll() const;
    float ContentSize() const;
    float ViewportSize() const;
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    int RowCount() const { return static_cast<int>(sizes_.size()); }
    Range VisibleRange() const { return range_; }
    // The cell showing a row, or null when the row is not in view.
    GameObject* CellAt(int index) const;
    // The row of the cell that holds this object, or -1.
    int IndexOfCell(const GameObject& object) const;
    // Cell objects made so far that still exist (shown and spare).
    int CellObjectCount() const;
    Transform& Content();

    // Navigation from a selectable in one of the cells along the list's axis: the nearest
    // selectable of the next row that has one (scrolled into view), or null.
    Selectable* NavigateFrom(Selectable& from, NavDirection d);

    void Update() override;
    void LateUpdate() override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

  private:
    struct Cell {
        int index;
        Ref<GameObject> object;
        bool bound;
    };
    ListDataSource* Source() const;
    float Main(Vec2 v) const { return axis_ == Axis::Vertical ? v.y : v.x; }
    Vec2 Along(float main, float cross) const {
        return axis_ == Axis::Vertical ? Vec2{cross, main} : Vec2{main, cross};
    }
    Range ComputeRange() const;
    void UpdateCells();
    void Place(GameObject& object, float start, float size) const;

    Axis axis_ = Axis::Vertical;
    float spacing_ = 0;
    float sensitivity_ = 40;
    float deceleration_ = 0.135f;
    Ref<Component> source_;
    Ref<GameObject> content_;
    std::vector<float> sizes_, starts_;
    float scroll_ = 0, velocity_ = 0;
    float lastViewport_ = -1;
    bool dragging_ = false;
    struct Sample {
        double time;
        float position;
    };
    std::deque<Sample> samples_;
    float dragTravel_ = 0;
    Range range_;
    std::vector<Cell> cells_;
    std::vector<Ref<GameObject>> spare_;
};

}  // namespace engine::ui
