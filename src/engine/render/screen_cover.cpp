/*
 * Fills the whole logical screen with one colour, reading the size at each draw so a changed
 * resolution is followed.
 */
#include "engine/render/screen_cover.h"

#include "engine/render/screen.h"

namespace engine {

void ScreenCover::Draw(DrawContext& context) {
    context.FillScreenRect(
        {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, color);
}

}  // namespace engine
