#pragma once
// The glyph atlases of the process: one per font and pixel size, made on first use and kept
// until Clear(). Pixel sizes are clamped to 4..512.
//
// Glyphs come from the installed source factory: the window backend installs SDL2_ttf's
// while it lives; without one (headless) every atlas uses FixedGlyphRasterizer. A factory may
// return nullptr (the font cannot be opened): that atlas draws nothing. Changing the factory
// drops every atlas; layouts notice through the atlas serial. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

class FontAtlases {
  public:
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 512;
    using RasterizerFactory = std::function<std::unique_ptr<GlyphRasterizer>(const Font& font, int pixelSize)>;

    // A null font means Font::Default().
    static GlyphAtlas& Get(const std::shared_ptr<Font>& font, int pixelSize);
    static void SetRasterizerFactory(RasterizerFactory factory);
    static bool HasRasterizerFactory();
    static void Clear();
    static size_t Count();
    // Bumped by every Clear (and factory change): atlases got before are gone.
    static uint64_t Epoch();

  private:
    struct Entry {
        std::shared_ptr<Font> font;  // keeps the key's font alive
        std::unique_ptr<GlyphAtlas> atlas;
    };
    static std::map<std::pair<const Font*, int>, Entry>& Atlases();
    static RasterizerFactory& Factory();
    static inline uint64_t epoch_ = 0;
};

}  // namespace engine
