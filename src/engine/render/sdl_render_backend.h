#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an SDL_Renderer with SDL_RenderGeometry. Textures are uploaded from their CPU
// pixels on first use and kept while their Texture lives; after a device reset they are simply
// uploaded again.
class SdlRenderBackend : public RenderBackend {
  public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;

    void BeginFrame() override;
    void SetClip(const RectF* rect) override;
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    float PixelScale() const override;

    // Forgets every uploaded texture (the device lost them); each is uploaded again when drawn.
    void ReleaseTextures();
    // Frees uploads whose Texture no longer exists. Call between frames.
    void CollectGarbage();
    int Uploads() const { return uploads_; }
    size_t ResidentTextures() const { return textures_.size(); }

  private:
    SDL_Texture* Resolve(const Texture& texture);

    struct Entry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> owner;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> textures_;
    int uploads_ = 0;
};

}  // namespace engine
