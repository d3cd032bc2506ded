#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/line_renderer.h"

// A jagged, flickering bolt drawn by a line renderer between two points: recursive midpoint
// displacement, redrawn every `duration` seconds (on a fixed grid) with fresh random offsets.
class LightningBolt : public engine::Component {
  public:
    static constexpr int kMaxGenerations = 8;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::LineRenderer> coreRenderer;  // optional bright core along the same points
    engine::Vec2 startPoint, endPoint;
    int generations = 6;  // subdivision depth; 9 or more draws nothing
    float duration = 0.05f;
    float chaosFactor = 0.15f;  // largest sideways offset as a share of the bolt's length
    bool manualMode = false;    // redraws only clear the line
    float timer = 0;

    // Counts the redraw timer down by `dt`; true when a redraw is due (the timer then restarts
    // on the `duration` grid).
    bool RedrawDue(float dt);
    // Fills the line with a fresh bolt from startPoint to endPoint.
    void DrawBolt();
    void ClearLine();
    // The points of one bolt: start, then the end of each segment of the last generation.
    static std::vector<engine::Vec2> BoltPoints(engine::Vec2 start, engine::Vec2 end,
                                                int generations, float chaosFactor);
};
