/*
 * Flattens shape commands into one vertex list the caller keeps: commands without an attachment or
 * of another kind append nothing, and vertices already in the list stay untouched.
 */
#include "engine/animation/draw_command.h"

#include "engine/animation/rig_data.h"

namespace engine {

void AppendShapeTriangles(const SkeletonDrawCommand& command, std::vector<ShapeVertex>& out) {
    const Attachment* a = command.attachment;
    if (!a || a->kind != AttachmentKind::Shapes) return;
    const Color m = command.color;
    const Affine2& t = command.transform;
    for (const ShapeVertex& v : a->triangles)
        out.push_back({t.Apply(v.position),
                       {v.color.r * m.r, v.color.g * m.g, v.color.b * m.b, v.color.a * m.a}});
}

}  // namespace engine
