/*
 * Makes small white textures from formulas instead of files. Each recipe gives an alpha for a
 * point in [-1, 1]², Paint samples it at the pixel centres, and GetBuiltinTexture wraps that in a
 * lazily filled texture kept for the rest of the run.
 */
#include "engine/render/builtin_textures.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/math.h"

namespace engine {

namespace {

// Fills a w×h image from an alpha function of the pixel centre in [-1, 1]².
Image Paint(int w, int h, const std::function<float(float, float)>& alpha) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half pixel keeps the picture symmetric: at width 64 the outer columns sit at
            // -0.984 and 0.984.
            const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
            // Recipes may go below 0 or above 1 and rely on this clamp.
            const float a = mathf::Clamp01(alpha(u, v));
            img.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
        }
    return img;
}

struct Recipe {
    const char* name;
    int width, height;
    float (*alpha)(float u, float v);
};

// The disc's alpha falls by 32 per unit of radius, and a pixel is 1/32 wide, so it drops from 1 to
// 0 across one pixel centred on the rim.
constexpr float kEdge = 64.0f;  // pixels across [-1, 1] of the round textures, for smooth edges

// The order must match BuiltinTexture, whose values index this table.
const std::array<Recipe, 6> kRecipes{{
    {"builtin/soft_dot", 64, 64,
     [](float u, float v) {
         const float d = std::sqrt(u * u + v * v);
         // Without the cut at 1 the square would rise again outside the circle: at a corner d² is
         // 2 and the result would be 1.
         return d >= 1 ? 0.0f : std::pow(1 - d * d, 2.0f);
     }},
    {"builtin/disc", 64, 64,
     [](float u, float v) { return (1 - std::sqrt(u * u + v * v)) * kEdge / 2 + 0.5f; }},
    {"builtin/square", 8, 8, [](float, float) { return 1.0f; }},
    {"builtin/spark", 64, 16,
     [](float u, float v) {
         const float along = 1 - std::fabs(u), across = 1 - v * v;
         return along * std::sqrt(along) * across * across;
     }},
    {"builtin/ring", 64, 64,
     [](float u, float v) {
         const float d = std::sqrt(u * u + v * v);
         // Full at radius 0.8 and down to nothing at 0.65 and 0.95.
         return 1 - std::fabs(d - 0.8f) / 0.15f;
     }},
    {"builtin/star", 64, 64,
     [](float u, float v) {
         const float ax = std::fabs(u), ay = std::fabs(v), d = std::sqrt(u * u + v * v);
         const float rays = std::max(std::max(0.0f, 1 - ax * 12) * (1 - ay),
                                     std::max(0.0f, 1 - ay * 12) * (1 - ax));
         // The core ends at a third of the radius, while the rays reach the edge.
         const float core = std::max(0.0f, 1 - d * 3);
         return rays + core * core;
     }},
}};

}  // namespace

TexturePtr GetBuiltinTexture(BuiltinTexture kind) {
    static std::array<TexturePtr, kRecipes.size()> made;
    const auto i = static_cast<size_t>(kind);
    if (!made[i]) {
        const Recipe& r = kRecipes[i];
        made[i] = Texture::CreateLazy(
            r.width, r.height, [r] { return Paint(r.width, r.height, r.alpha); }, r.name);
    }
    return made[i];
}

}  // namespace engine
