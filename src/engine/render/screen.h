#pragma once

namespace engine {

// The logical drawing resolution. Cameras, screen-space drawing and pointer coordinates use it;
// the window scales it to its real size with letterboxing, so camera extents and layouts are the
// same numbers in every window size and in headless runs.
class Screen {
  public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
    static void SetLogicalSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
