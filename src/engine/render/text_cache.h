#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/text_style.h"
#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A rendered text: the white glyphs (tinted when drawn) and, with an outline, the white outline
// image that is `outlinePixels` larger on every side.
struct TextImage {
    TexturePtr fill;
    TexturePtr outline;
    int width = 0, height = 0;  // of the fill, in pixels
    int outlinePixels = 0;
};

// Rasterises texts with SDL_ttf (DejaVu, found at run time) and keeps recent results. Entries
// unused for a while are dropped at the end of a frame, never during one, so textures handed out
// stay valid until the frame is drawn.
class TextCache {
  public:
    // Looks for the fonts in `fontDirs` first, then in the system's DejaVu folders.
    explicit TextCache(std::vector<std::filesystem::path> fontDirs = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;

    bool HasFonts() const;
    // Null for empty text or when no font could be opened (logged once).
    const TextImage* Get(FontFace face, int pixelSize, int outlinePixels, std::string_view text,
                         TextAlign align);
    // The size in pixels a text would take.
    bool Measure(FontFace face, int pixelSize, std::string_view text, int& width, int& height);
    // Call once per frame after drawing.
    void EndFrame();
    // Forgets every text (their textures keep no pixels: after a device reset they are made
    // anew).
    void Clear();
    size_t Size() const { return entries_.size(); }
    // Pixel bytes of the texts kept (their textures' own copies).
    size_t Bytes() const { return bytes_; }
    // Past either limit the least recently used quarter is dropped.
    static constexpr size_t kCapacity = 512;
    static constexpr size_t kMaxBytes = size_t{4} << 20;

    static std::filesystem::path FindFontFile(FontFace face,
                                              const std::vector<std::filesystem::path>& dirs);

  private:
    TTF_Font* Font(FontFace face, int pixelSize);
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    std::vector<std::filesystem::path> dirs_;
    std::filesystem::path files_[2];
    TTF_Font* fonts_[2] = {nullptr, nullptr};
    int fontSizes_[2] = {0, 0};
    bool fontFailed_[2] = {false, false};
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    bool ttfReady_ = false;
    bool warned_ = false;
};

}  // namespace engine
