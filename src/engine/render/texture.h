#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Pixels that a drawing backend uploads on first use and again whenever the device loses its
// textures. The pixels may be produced on demand (rasterised vector art, text), so a headless run
// that never draws never pays for them.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    using Producer = std::function<Image()>;

    static std::shared_ptr<Texture> Create(Image image, std::string name = {});
    // The producer runs at most once, on the first call of Pixels(); its image must have the
    // announced size.
    static std::shared_ptr<Texture> CreateLazy(int width, int height, Producer producer,
                                               std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    bool HasPixels() const { return image_ != nullptr; }
    const Image& Pixels() const;

  private:
    Texture(int width, int height, std::string name);

    int width_, height_;
    uint64_t id_;
    std::string name_;
    mutable std::unique_ptr<Image> image_;
    mutable Producer producer_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
