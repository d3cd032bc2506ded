/*
 * Rebuilds one sorted list of renderers per frame and draws slices of it through a single
 * DrawContext. Space is the first sort key, so world, screen and overlay renderers form three
 * consecutive runs in items_. The world run is replayed for each usable camera, before or after
 * the interface according to drawOverInterface; the other two runs are drawn once. A renderer seen
 * by two cameras therefore counts twice in the stats.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void SceneRenderer::Collect() {
    items_.clear();
    for (Renderer* r : InstanceList<Renderer>::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        // Negating z lets an ascending sort put the far ones first: z 5 becomes -5 and is drawn
        // before z 1, which becomes -1.
        items_.push_back({static_cast<int>(r->Space()), r->sortingLayer, r->sortingOrder,
                          -r->transform().Position3().z, r->InstanceId(), r});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.id < b.id;
    });
}

RenderStats SceneRenderer::Render(RenderBackend& backend, TextCache* text,
                                  const LayerHook& interface) {
    Collect();
    RenderStats stats;
    backend.BeginFrame();
    DrawContext ctx(backend, text);
    // Relies on the sort by space. Testing >= instead of equality makes an empty space yield the
    // start of the next run, so its range is simply empty.
    const auto firstOf = [this](RenderSpace space) {
        return std::find_if(items_.begin(), items_.end(),
                            [space](const Item& i) { return i.space >= static_cast<int>(space); });
    };
    const auto screenBegin = firstOf(RenderSpace::Screen);
    const auto overlayBegin = firstOf(RenderSpace::Overlay);

    const auto drawCameras = [&](bool overInterface) {
        for (Camera* cam : Camera::AllLive()) {
            if (cam->drawOverInterface != overInterface) continue;
            const RectF px = cam->PixelRect();
            if (px.w <= 0 || px.h <= 0 || cam->orthographicSize <= 0) continue;
            ctx.SetClip(&px);
            // The viewport rectangle is in logical pixels, so the background is filled under the
            // identity view before the camera's matrix is set.
            ctx.SetView(Affine2{});
            if (cam->clearBackground) ctx.FillScreenRect(px, cam->backgroundColor);
            ctx.SetView(cam->DrawMatrix());
            const RectF view = cam->DrawnViewRect();
            for (auto it = items_.begin(); it != screenBegin; ++it) {
                Renderer* r = it->renderer;
                if (!(cam->cullingMask & (1u << r->gameObject().Layer()))) continue;
                RectF bounds;
                if (r->WorldBounds(bounds) && !bounds.Overlaps(view)) {
                    ++stats.renderersCulled;
                    continue;
                }
                r->Draw(ctx);
                ++stats.renderersDrawn;
            }
        }
        // Without this reset the last camera's clip and view would carry over into the
        // screen-space drawing.
        ctx.SetClip(nullptr);
        ctx.SetView(Affine2{});
    };
    drawCameras(false);
    const auto drawRange = [&](auto from, auto to) {
        for (auto it = from; it != to; ++it) {
            it->renderer->Draw(ctx);
            ++stats.renderersDrawn;
        }
    };
    drawRange(screenBegin, overlayBegin);
    if (interface) {
        interface(ctx);
        ctx.SetClip(nullptr);
        ctx.SetView(Affine2{});
    }
    drawCameras(true);
    drawRange(overlayBegin, items_.end());
    ctx.Flush();
    stats.drawCalls = ctx.Stats().drawCalls;
    stats.triangles = ctx.Stats().triangles;
    return stats;
}

}  // namespace engine
