/*
 * Turns strings into white textures with SDL_ttf and remembers them by face, size, outline,
 * alignment and text. Get looks up the key and, on a miss, renders the fill and optional outline
 * with the face's shared font. Each use stamps the entry with the current frame number, and
 * EndFrame advances that number and evicts the oldest stamps once a limit is passed. A pointer
 * from Get is good until EndFrame drops its entry or Clear is called.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr int kMinPixels = 4, kMaxPixels = 512;

const char* FileName(FontFace face) {
    return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// Takes ownership of `rendered` and frees it on every path. Returns null when the conversion
// fails.
std::shared_ptr<Texture> ToTexture(SDL_Surface* rendered, const std::string& name) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    Image image(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch can be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    // The cache is emptied when the device loses its textures, so no copy needs to stay.
    return Texture::CreateOnce(std::move(image), name);
}

}  // namespace

TextCache::TextCache(std::vector<std::filesystem::path> fontDirs) : dirs_(std::move(fontDirs)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) spdlog::error("text: SDL_ttf failed to start: {}", TTF_GetError());
    files_[0] = FindFontFile(FontFace::Regular, dirs_);
    files_[1] = FindFontFile(FontFace::Bold, dirs_);
    // Each face stands in for the other, so files_ ends up with both paths set or both empty. That
    // is why HasFonts checks only the first.
    if (files_[1].empty()) files_[1] = files_[0];
    if (files_[0].empty()) files_[0] = files_[1];
}

TextCache::~TextCache() {
    entries_.clear();
    for (TTF_Font* font : fonts_)
        if (font) TTF_CloseFont(font);
    // The fonts must be closed before this, while SDL_ttf is still running.
    if (ttfReady_) TTF_Quit();
}

std::filesystem::path TextCache::FindFontFile(FontFace face,
                                              const std::vector<std::filesystem::path>& dirs) {
    std::vector<std::filesystem::path> search = dirs;
    if (const char* env = std::getenv("BRINDLE_FONT_DIR"); env && *env) search.emplace_back(env);
    search.emplace_back("/usr/share/fonts/truetype/dejavu");
    search.emplace_back("/usr/share/fonts/dejavu");
    search.emplace_back("/usr/local/share/fonts");
    for (const auto& dir : search) {
        // The error_code overload makes a missing or unreadable folder count as "not here" instead
        // of throwing, and the search moves on.
        std::error_code ec;
        const auto file = dir / FileName(face);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool TextCache::HasFonts() const {
    return ttfReady_ && !files_[0].empty();
}

// The returned font is shared by all sizes of a face, so it keeps the requested size only until
// the next call for that face.
TTF_Font* TextCache::Font(FontFace face, int pixelSize) {
    if (!HasFonts()) {
        if (!warned_) spdlog::error("text: no DejaVu font found; texts are not drawn");
        warned_ = true;
        return nullptr;
    }
    // One open font per face, set to each size as needed: a font per size would keep a copy of
    // the face for every size ever drawn.
    const auto f = static_cast<size_t>(face);
    // A failed open is remembered, so a bad file is tried and logged once per face and not for
    // every text.
    if (!fonts_[f] && !fontFailed_[f]) {
        fonts_[f] = TTF_OpenFont(files_[f].c_str(), pixelSize);
        fontSizes_[f] = pixelSize;
        if (!fonts_[f]) {
            spdlog::error("text: cannot open {}: {}", files_[f].string(), TTF_GetError());
            fontFailed_[f] = true;
        }
    }
    // The recorded size changes only when SDL_ttf accepts it, so a failed resize is attempted
    // again on the next call.
    if (fonts_[f] && fontSizes_[f] != pixelSize && TTF_SetFontSize(fonts_[f], pixelSize) == 0)
        fontSizes_[f] = pixelSize;
    return fonts_[f];
}

bool TextCache::Measure(FontFace face, int pixelSize, std::string_view text, int& width,
                        int& height) {
    TTF_Font* font = Font(face, std::clamp(pixelSize, kMinPixels, kMaxPixels));
    if (!font) return false;
    // Reached only with a font; on a false return the caller's width and height are untouched.
    width = height = 0;
    const std::string s(text);
    size_t start = 0;
    int lines = 0;
    // The <= counts the line after a final '\n' and gives empty text one line. For "a\nb" (size
    // 3), start goes 0, 2, 4, which makes two lines.
    while (start <= s.size()) {
        const size_t end = std::min(s.find('\n', start), s.size());
        int w = 0, h = 0;
        const std::string line = s.substr(start, end - start);
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            width = std::max(width, w);
        ++lines;
        start = end + 1;
    }
    height = lines * TTF_FontLineSkip(font);
    return true;
}

const TextImage* TextCache::Get(FontFace face, int pixelSize, int outlinePixels,
                                std::string_view text, TextAlign align) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // The outline is at most half the text size: 24 pixels allow up to 12.
    outlinePixels = std::clamp(outlinePixels, 0, pixelSize / 2);
    // The text goes last, so a '|' inside it cannot be mistaken for a separator. Bold, 24 pixels,
    // outline 2, centred "Hi" gives "1|24|2|1|Hi".
    std::string key = std::to_string(static_cast<int>(face)) + '|' + std::to_string(pixelSize) +
                      '|' + std::to_string(outlinePixels) + '|' +
                      std::to_string(static_cast<int>(align)) + '|';
    key.append(text);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image.fill ? &it->second.image : nullptr;
    }
    // Inserted before rendering on purpose of the lookup above: if rendering fails, the entry
    // stays with a null fill, and later calls return null without trying again until it is evicted
    // or cleared.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* font = Font(face, pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break only at '\n'.
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, 0);
    if (!fill) {
        spdlog::warn("text: cannot render \"{}\": {}", s, TTF_GetError());
        return nullptr;
    }
    // The size is read first because ToTexture frees the surface.
    entry.image.width = fill->w;
    entry.image.height = fill->h;
    entry.image.fill = ToTexture(fill, s);
    if (outlinePixels > 0) {
        TTF_SetFontOutline(font, outlinePixels);
        if (SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, 0))
            entry.image.outline = ToTexture(outline, s + " (outline)");
        // The font is shared, so an outline left on would thicken the next fill and widen what
        // Measure reports.
        TTF_SetFontOutline(font, 0);
        entry.image.outlinePixels = outlinePixels;
    }
    // Counts both images at 4 bytes a pixel: a 100x20 fill takes 8000, and a 104x24 outline adds
    // 9984.
    for (const TexturePtr& t : {entry.image.fill, entry.image.outline})
        if (t) entry.bytes += static_cast<size_t>(t->Width()) * t->Height() * sizeof(Rgba8);
    bytes_ += entry.bytes;
    return entry.image.fill ? &entry.image : nullptr;
}

void TextCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kCapacity && bytes_ <= kMaxBytes) return;
    // Drop the least recently used until a quarter below both limits.
    std::vector<std::pair<uint64_t, const std::string*>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, e] : entries_) byAge.emplace_back(e.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUsed, key] : byAge) {
        (void)lastUsed;
        // Both limits must be met: 384 entries and 3 MiB. The gap below the full limits keeps the
        // sort from running again on every following frame.
        if (entries_.size() <= kCapacity * 3 / 4 && bytes_ <= kMaxBytes * 3 / 4) break;
        const auto it = entries_.find(*key);
        // Subtracted before the erase, which destroys the entry and also the string `key` points
        // to.
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

}  // namespace engine
