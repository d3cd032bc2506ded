#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One pixel: 8-bit red, green, blue and straight (not premultiplied) alpha.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

static_assert(sizeof(Rgba8) == 4, "pixels are copied as packed RGBA32");

// A CPU-side RGBA picture, rows from the top.
class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    Rgba8& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    std::vector<Rgba8>& Pixels() { return pixels_; }
    const std::vector<Rgba8>& Pixels() const { return pixels_; }

    // Any format SDL_image reads (PNG above all). Absent with a reason in `error` on failure.
    static std::optional<Image> Load(const std::filesystem::path& file,
                                     std::string* error = nullptr);
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine
