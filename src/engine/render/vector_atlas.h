#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/vector_art.h"
#include "engine/render/vector_rasterizer.h"

namespace engine {

// Packs rasterised vector drawables onto shared pages, so sprites of many drawables draw in one
// batch. A page is rasterised as a whole when first drawn (never in headless runs); from then on
// it is closed and later drawables start a new page. Art loaded with a scene fills the first,
// full-size page; what appears later in play comes a few drawables at a time, so a page opened
// after a closed one starts small (an eighth of the side, or what its first drawable needs) and
// each page that overflows is followed by one twice its side, up to the full size. Tiles and
// drawables larger than half a full page get a texture of their own.
class VectorAtlas {
  public:
    explicit VectorAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    SpritePtr Add(VectorDrawable drawable);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Side of page i in pixels.
    int PageSize(int i) const { return pages_[static_cast<size_t>(i)].size; }

  private:
    struct Entry {
        std::shared_ptr<const VectorDrawable> drawable;
        RasterLayout layout;
        int x, y;
    };
    struct Page {
        std::shared_ptr<std::vector<Entry>> entries;
        TexturePtr texture;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    // Where a w×h raster fits on the open page, starting a page when needed.
    Page& Place(int w, int h, int& x, int& y);
    Page& NewPage(int size);

    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace engine
