/*
 * Holds an image's size and name from the start and its pixels only while they are needed. Pixels
 * returns the stored image or runs the producer to make it, and ReleasePixels drops it again if a
 * producer exists. Create stores the image directly with no producer, while CreateOnce wraps it in
 * a producer that works a single time.
 */
#include "engine/render/texture.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine {

namespace {
// Ids only count up, so a backend's leftover entry is not mistaken for a newer texture.
uint64_t gNextTextureId = 1;
}

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), id_(gNextTextureId++), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::Create(Image image, std::string name) {
    std::shared_ptr<Texture> t(new Texture(image.Width(), image.Height(), std::move(name)));
    t->image_ = std::make_unique<Image>(std::move(image));
    t->produced_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::CreateOnce(Image image, std::string name) {
    const int w = image.Width(), h = image.Height();
    // std::function needs a copyable callable, so the image sits behind a shared pointer. The
    // first call moves it out and empties the pointer; later calls return Image{}.
    auto shared = std::make_shared<Image>(std::move(image));
    return CreateLazy(
        w, h,
        [shared]() mutable { return shared ? std::move(*std::exchange(shared, {})) : Image{}; },
        std::move(name));
}

std::shared_ptr<Texture> Texture::CreateLazy(int width, int height, Producer producer,
                                             std::string name) {
    std::shared_ptr<Texture> t(new Texture(width, height, std::move(name)));
    t->producer_ = std::move(producer);
    return t;
}

const Image& Texture::Pixels() const {
    if (!image_) {
        Image made = producer_ ? producer_() : Image{};
        if (made.Width() != width_ || made.Height() != height_) {
            spdlog::error("texture \"{}\": produced {}x{} pixels instead of {}x{}", name_,
                          made.Width(), made.Height(), width_, height_);
            // Callers can rely on the announced size even when the producer got it wrong.
            made = Image(width_, height_);
        }
        image_ = std::make_unique<Image>(std::move(made));
        produced_ = true;
    }
    return *image_;
}

void Texture::ReleasePixels() const {
    if (producer_) image_.reset();
}

}  // namespace engine
