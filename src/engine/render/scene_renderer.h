#pragma once

#include <functional>
#include <vector>

#include "engine/render/draw_context.h"

namespace engine {

class Renderer;
class TextCache;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
};

// Draws one frame of everything live: each live camera in depth order fills its viewport with its
// background and draws the world renderers on the layers it sees, in sorting order, skipping
// those outside its view; then screen-space renderers; then `interface` (the user interface, in
// logical pixels with no clip), when given; then overlays (fades) above all.
class SceneRenderer {
  public:
    using LayerHook = std::function<void(DrawContext&)>;
    RenderStats Render(RenderBackend& backend, TextCache* text, const LayerHook& interface = {});

  private:
    struct Item {
        int space, layer, order;
        float depth;
        uint64_t id;
        Renderer* renderer;
    };
    void Collect();
    std::vector<Item> items_;
};

}  // namespace engine
