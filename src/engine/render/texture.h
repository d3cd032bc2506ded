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
    // Pixels that are handed to a backend once and then freed: for pictures that are cheap to
    // make again whose owner replaces the texture when the device loses its textures (texts).
    static std::shared_ptr<Texture> CreateOnce(Image image, std::string name = {});
    // The producer runs on the first call of Pixels() (and again after ReleasePixels); its image
    // must have the announced size and be the same every time.
    static std::shared_ptr<Texture> CreateLazy(int width, int height, Producer producer,
                                               std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // Whether the pixels have been made (they may have been released since, see below).
    bool HasPixels() const { return produced_; }
    const Image& Pixels() const;
    // Frees the pixels once a backend holds its own copy, when they can be made again (a
    // producer's texture): Pixels() then runs the producer anew, say after a device reset. The
    // pixels of a texture made from an image stay.
    void ReleasePixels() const;

  private:
    Texture(int width, int height, std::string name);

    int width_, height_;
    uint64_t id_;
    std::string name_;
    mutable std::unique_ptr<Image> image_;
    Producer producer_;
    mutable bool produced_ = false;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
