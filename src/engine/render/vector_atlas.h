#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/vector_art.h"
#include "engine/render/vector_rasterizer.h"

namespace engine {

// Packs rasterised vector drawables onto shared pages, so sprites of many drawables draw in one
// batch. A page is rasterised as a whole when first drawn (never in headless runs); from then on
// it is closed and later drawables start a new page. Art loaded with a scene fills the first,
// full-size page; what appears later in play comes a few drawables at a time, so a page opened
// after a closed one starts small (an eighth of the side, or the powers of two its first drawable
// needs across and down) and each page that overflows is followed by one twice its sides, up to
// the full size. Tiles and drawables larger than half a full page get a texture of their own.
class VectorAtlas {
  public:
    explicit VectorAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    SpritePtr Add(VectorDrawable drawable);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Width and height of page i in pixels.
    std::pair<int, int> PageSize(int i) const {
        const Page& p = pages_[static_cast<size_t>(i)];
        return {p.width, p.height};
    }

  private:
    struct Entry {
        std::shared_ptr<const VectorDrawable> drawable;
        RasterLayout layout;
        int x, y;
    };
    struct Page {
        std::shared_ptr<std::vector<Entry>> entries;
        TexturePtr texture;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    // Where a w×h raster fits on the open page, starting a page when needed.
    Page& Place(int w, int h, int& x, int& y);
    Page& NewPage(int width, int height);

    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace engine
