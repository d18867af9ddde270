#pragma once
// Screen size in pixels (settable by the backend and tests; 1280x720 by default).
namespace engine {

class Screen {
  public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static void Reset() { SetSize(1280, 720); }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
