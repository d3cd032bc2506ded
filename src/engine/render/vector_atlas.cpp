#include "engine/render/vector_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kGap = 1;  // pixels between neighbours, beyond each raster's own transparent margin
}

VectorAtlas::Page& VectorAtlas::NewPage(int width, int height) {
    Page page;
    page.entries = std::make_shared<std::vector<Entry>>();
    page.width = width;
    page.height = height;
    page.texture = Texture::CreateLazy(
        width, height,
        [entries = page.entries, width, height] {
            Image img(width, height);
            for (const Entry& e : *entries) {
                const Image part = RasterizeVectorDrawable(*e.drawable, e.layout);
                for (int row = 0; row < part.Height(); ++row)
                    std::memcpy(&img.At(e.x, e.y + row), &part.At(0, row),
                                static_cast<size_t>(part.Width()) * sizeof(Rgba8));
            }
            return img;
        },
        "vector atlas " + std::to_string(pages_.size() + 1));
    pages_.push_back(std::move(page));
    return pages_.back();
}

VectorAtlas::Page& VectorAtlas::Place(int w, int h, int& x, int& y) {
    // The smallest side of `side` doubled that holds `need` pixels, at most a full page.
    const auto fitting = [this](int side, int need) {
        while (side < need && side < pageSize_) side *= 2;
        return std::min(side, pageSize_);
    };
    if (pages_.empty()) {
        NewPage(pageSize_, pageSize_);
    } else if (pages_.back().texture->HasPixels()) {
        // A page already rasterised is closed: its pixels can no longer change.
        const int small = std::max(pageSize_ / 8, 1);
        NewPage(fitting(small, w), fitting(small, h));
    }
    Page* page = &pages_.back();
    if (page->shelfX + w > page->width) {
        page->shelfY += page->shelfHeight + kGap;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // A raster wider or taller than what is left (a small later page) goes on a page that fits it.
    if (page->shelfY + h > page->height || w > page->width)
        page = &NewPage(fitting(std::min(page->width * 2, pageSize_), w),
                        fitting(std::min(page->height * 2, pageSize_), h));
    x = page->shelfX;
    y = page->shelfY;
    page->shelfX += w + kGap;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return *page;
}

SpritePtr VectorAtlas::Add(VectorDrawable drawable) {
    const RasterLayout layout = LayoutVectorDrawable(drawable);
    if (drawable.tile || layout.width > pageSize_ / 2 || layout.height > pageSize_ / 2)
        return MakeVectorSprite(std::move(drawable));
    int x = 0, y = 0;
    Page& page = Place(layout.width, layout.height, x, y);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = drawable.name;
    sprite->texture = page.texture;
    sprite->rect = {x, y, layout.width, layout.height};
    sprite->pixelsPerUnit = layout.pixelsPerUnit;
    const Vec2 pivotPx = layout.ToPixel(drawable.pivot);
    sprite->pivot = {pivotPx.x / layout.width, 1 - pivotPx.y / layout.height};
    page.entries->push_back(
        {std::make_shared<const VectorDrawable>(std::move(drawable)), layout, x, y});
    return sprite;
}

}  // namespace engine
