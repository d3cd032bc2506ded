/*
 * Stands in for a real render backend by storing draw calls instead of drawing them. BeginFrame
 * empties the list, SetClip sets the clip state, and DrawTriangles copies that state into the call
 * it records, so tests read calls or Quads after a render and see the last frame alone.
 */
#pragma once

#include <vector>

#include "engine/render/render_backend.h"

namespace testing_support {

// Keeps every draw call of a frame so tests can check what would reach the screen.
class RecordingBackend : public engine::RenderBackend {
  public:
    // The arrays are copied, so a call stays readable when the renderer reuses its buffers. The
    // texture is just a pointer, used for comparison.
    struct Call {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
        bool clipped;
        engine::RectF clip;
    };

    void BeginFrame() override {
        calls.clear();
        ++frames;
    }
    void SetClip(const engine::RectF* rect) override {
        // Null turns clipping off but leaves the old rectangle in place, so a call's clip means
        // something only when clipped is true.
        clipped_ = rect != nullptr;
        if (rect) clip_ = *rect;
    }
    void DrawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount,
                       engine::BlendMode blend) override {
        calls.push_back({texture,
                         {vertices, vertices + vertexCount},
                         {indices, indices + indexCount},
                         blend,
                         clipped_,
                         clip_});
    }

    // Every quad drawn with the texture, in order: four vertices each.
    std::vector<std::vector<engine::Vertex>> Quads(const engine::Texture* texture) const {
        std::vector<std::vector<engine::Vertex>> out;
        // A batch of several sprites is cut into groups of four vertices. Writing the test as i +
        // 3 < size avoids an unsigned underflow on an empty call and drops an incomplete group.
        for (const Call& c : calls)
            if (c.texture == texture)
                for (size_t i = 0; i + 3 < c.vertices.size(); i += 4)
                    out.emplace_back(c.vertices.begin() + i, c.vertices.begin() + i + 4);
        return out;
    }

    std::vector<Call> calls;
    int frames = 0;

  private:
    bool clipped_ = false;
    engine::RectF clip_;
};

}  // namespace testing_support
