/*
 * Maps the engine's drawing calls onto an SDL renderer and keeps a table of uploaded textures
 * keyed by texture id. DrawTriangles asks Resolve for the device texture, which uploads the pixels
 * on a miss and then lets the Texture release its own copy. Entries hold only weak references to
 * their Texture, so the table never keeps one alive, and CollectGarbage later frees the uploads
 * left behind.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstddef>

namespace engine {

// DrawTriangles passes Vertex colours to SDL through a pointer cast, so a change in the layout of
// Rgba8 has to stop the build here.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color) && offsetof(SDL_Color, a) == offsetof(Rgba8, a),
              "vertex colours are handed to SDL as SDL_Color");

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

// Has to run while the SDL renderer still exists, because destroying a renderer frees its textures
// too. The renderer itself is not destroyed here.
SdlRenderBackend::~SdlRenderBackend() {
    ReleaseTextures();
}

void SdlRenderBackend::ReleaseTextures() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    textures_.clear();
}

void SdlRenderBackend::CollectGarbage() {
    std::erase_if(textures_, [](auto& kv) {
        if (!kv.second.owner.expired()) return false;
        // Entry does not own the device texture, so erasing it without this call would leak the
        // upload.
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

SDL_Texture* SdlRenderBackend::Resolve(const Texture& texture) {
    if (const auto it = textures_.find(texture.Id()); it != textures_.end())
        return it->second.texture;
    const Image& img = texture.Pixels();
    if (img.Empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.Width(), img.Height());
    if (!t) {
        spdlog::error("render: cannot create texture \"{}\" ({}x{}): {}", texture.Name(),
                      img.Width(), img.Height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.Pixels().data(), img.Width() * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[texture.Id()] = {t, texture.weak_from_this()};
    ++uploads_;
    spdlog::debug("render: uploaded \"{}\" ({}x{})", texture.Name(), img.Width(), img.Height());
    texture.ReleasePixels();  // the device has them now; rasterised art is made again if lost
    return t;
}

void SdlRenderBackend::BeginFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const RectF* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y),
                     static_cast<int>(rect->w + 0.5f), static_cast<int>(rect->h + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const Vertex* vertices,
                                     int vertexCount, const int* indices, int indexCount,
                                     BlendMode blend) {
    const SDL_BlendMode mode =
        blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* t = texture ? Resolve(*texture) : nullptr;
    // A texture without pixels or one that failed to upload draws nothing; going on with null
    // would paint plain coloured triangles instead.
    if (texture && !t) return;
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // untextured geometry, so both are set.
    if (t) SDL_SetTextureBlendMode(t, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, t, &vertices[0].x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
                          t ? &vertices[0].u : nullptr, stride, vertexCount, indices, indexCount,
                          sizeof(int));
}

float SdlRenderBackend::PixelScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // With unequal scales the smaller one counts: 1.5 and 2 give 1.5.
    return std::min(sx, sy);
}

}  // namespace engine
