// icongen: draws a vector art file into a square PNG, for the desktop icon that `cmake --install`
// puts beside the game (the window's own icon is drawn from the same art at start-up).
//
//   icongen ART.json SIDE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/vector_art.h"
#include "engine/render/vector_rasterizer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icongen ART.json SIDE OUT.png\n");
        return 2;
    }
    const int side = std::atoi(argv[2]);
    if (side < 16 || side > 1024) {
        std::fprintf(stderr, "icongen: SIDE must be 16 to 1024 pixels, got %s\n", argv[2]);
        return 2;
    }
    const engine::VectorParseResult art = engine::LoadVectorDrawable(argv[1]);
    if (!art.drawable) {
        std::fprintf(stderr, "icongen: %s: %s\n", argv[1], art.error.c_str());
        return 1;
    }
    const engine::Image icon = engine::RasterizeVectorDrawable(
        *art.drawable, engine::LayoutVectorDrawableSquare(*art.drawable, side));
    std::string error;
    if (!icon.SavePng(argv[3], &error)) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", argv[3], error.c_str());
        return 1;
    }
    return 0;
}
