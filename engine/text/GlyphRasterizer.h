#pragma once
// Where a glyph atlas gets its glyphs: one font at one pixel size. The window backend
// rasterises with SDL2_ttf (engine/sdl/TtfGlyphRasterizer.h); FixedGlyphRasterizer gives fixed metrics
// without any font file (headless runs and tests).
#include <cstdint>
#include <vector>

namespace engine {

// Vertical metrics in pixels: ascent above the baseline, descent below it (>= 0), and the
// distance between two baselines.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

// One rasterised glyph: coverage (0..255) rows from the top, `width` × `height` bytes; the
// bitmap's top left corner sits `bearingX` right of the pen and `bearingY` above the
// baseline; the pen then moves by `advance`.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

class GlyphRasterizer {
  public:
    virtual ~GlyphRasterizer() = default;
    virtual LineMetrics Metrics() const = 0;
    virtual bool HasGlyph(char32_t cp) const = 0;
    // Fills out (clearing it first); false when the font has no such glyph. A glyph without
    // ink (a space) is a bitmap of size 0 with its advance.
    virtual bool Render(char32_t cp, GlyphBitmap& out) = 0;
    // Extra advance between the two glyphs (usually <= 0), in pixels.
    virtual int Kerning(char32_t left, char32_t right) const = 0;
};

}  // namespace engine
