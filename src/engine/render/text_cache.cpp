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

std::shared_ptr<Texture> ToTexture(SDL_Surface* rendered, const std::string& name) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return Texture::Create(std::move(image), name);
}

}  // namespace

TextCache::TextCache(std::vector<std::filesystem::path> fontDirs) : dirs_(std::move(fontDirs)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) spdlog::error("text: SDL_ttf failed to start: {}", TTF_GetError());
    files_[0] = FindFontFile(FontFace::Regular, dirs_);
    files_[1] = FindFontFile(FontFace::Bold, dirs_);
    if (files_[1].empty()) files_[1] = files_[0];
    if (files_[0].empty()) files_[0] = files_[1];
}

TextCache::~TextCache() {
    entries_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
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
        std::error_code ec;
        const auto file = dir / FileName(face);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool TextCache::HasFonts() const {
    return ttfReady_ && !files_[0].empty();
}

TTF_Font* TextCache::Font(FontFace face, int pixelSize) {
    if (!HasFonts()) {
        if (!warned_) spdlog::error("text: no DejaVu font found; texts are not drawn");
        warned_ = true;
        return nullptr;
    }
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(files_[static_cast<int>(face)].c_str(), pixelSize);
    if (!font) spdlog::error("text: cannot open {}: {}", files_[0].string(), TTF_GetError());
    fonts_[key] = font;
    return font;
}

bool TextCache::Measure(FontFace face, int pixelSize, std::string_view text, int& width,
                        int& height) {
    TTF_Font* font = Font(face, std::clamp(pixelSize, kMinPixels, kMaxPixels));
    if (!font) return false;
    width = height = 0;
    const std::string s(text);
    size_t start = 0;
    int lines = 0;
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
    outlinePixels = std::clamp(outlinePixels, 0, pixelSize / 2);
    std::string key = std::to_string(static_cast<int>(face)) + '|' + std::to_string(pixelSize) +
                      '|' + std::to_string(outlinePixels) + '|' +
                      std::to_string(static_cast<int>(align)) + '|';
    key.append(text);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image.fill ? &it->second.image : nullptr;
    }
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
    entry.image.width = fill->w;
    entry.image.height = fill->h;
    entry.image.fill = ToTexture(fill, s);
    if (outlinePixels > 0) {
        TTF_SetFontOutline(font, outlinePixels);
        if (SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, 0))
            entry.image.outline = ToTexture(outline, s + " (outline)");
        TTF_SetFontOutline(font, 0);
        entry.image.outlinePixels = outlinePixels;
    }
    return entry.image.fill ? &entry.image : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kCapacity) return;
    // Drop the least recently used quarter.
    std::vector<std::pair<uint64_t, const std::string*>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, e] : entries_) byAge.emplace_back(e.lastUsed, &key);
    const size_t drop = entries_.size() - kCapacity * 3 / 4;
    std::nth_element(byAge.begin(), byAge.begin() + drop, byAge.end());
    std::vector<std::string> victims;
    for (size_t i = 0; i < drop; ++i) victims.push_back(*byAge[i].second);
    for (const auto& k : victims) entries_.erase(k);
}

}  // namespace engine
