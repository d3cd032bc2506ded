/*
 * Moves pictures between image files and a tightly packed RGBA array by way of SDL surfaces.
 * Loading decodes the file, converts it to RGBA32 and copies the rows out; saving wraps the
 * existing pixels in a temporary surface without copying them. Failures come back as an empty
 * result or false, with a reason when the caller passes an error string.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, so width_ and height_ must
// stay declared before pixels_.
Image::Image(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

std::optional<Image> Image::Load(const std::filesystem::path& file, std::string* error) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied singly because a surface's pitch can exceed its width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.At(0, y), src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return image;
}

bool Image::SavePng(const std::filesystem::path& file, std::string* error) const {
    if (Empty()) {
        if (error) *error = "empty image";
        return false;
    }
    // This surface borrows pixels_ rather than owning it.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
