#pragma once

#include <vector>

#include "engine/animation/shape.h"
#include "engine/core/math.h"

namespace engine {

struct Attachment;

// One thing to draw for a skeleton, produced back to front each frame. The renderer draws
// `attachment` under `transform` (attachment space → world) multiplied by `color`:
// - AttachmentKind::Shapes: the attachment's `triangles` (AppendShapeTriangles does it);
// - AttachmentKind::Sprite: the sprite region `attachment->region`, `attachment->size` world
//   units large, its pivot at the attachment origin.
struct SkeletonDrawCommand {
    const Attachment* attachment = nullptr;
    Affine2 transform;
    Color color;    // skeleton tint × slot colour (× the sprite attachment's colour)
    int slot = -1;  // slot index
};

// Appends the command's triangles in world space with their colours multiplied by the command's.
void AppendShapeTriangles(const SkeletonDrawCommand& command, std::vector<ShapeVertex>& out);

}  // namespace engine
