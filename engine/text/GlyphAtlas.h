#pragma once
// The glyphs of one font at one pixel size, rasterised once each into one texture page.
//
// The page (Page()) is an RGBA texture, white with the glyph coverage as alpha, so a draw
// tints it with the text colour. It starts at 256 × 256 pixels and doubles (the smaller side
// first) up to 4096 × 4096 when a new glyph does not fit; glyphs keep their pixel places, but
// texture coordinates change, which Generation() tells layouts. A glyph that no longer fits
// into a full page is laid out but not drawn (one error per atlas).
//
// Characters the font lacks are drawn as its '?' (nothing when it has none either); a tab
// advances four spaces; other control characters take no room. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphRasterizer.h"

namespace engine {

class GlyphAtlas {
  public:
    static constexpr int kInitialPageSize = 256;
    static constexpr int kMaxPageSize = 4096;

    struct Glyph {
        bool present = false;  // the font (or its '?' stand-in) has it
        bool inPage = false;   // it has ink in the page
        int advance = 0;
        int bearingX = 0, bearingY = 0;  // bitmap's top left from the pen on the baseline
        int width = 0, height = 0;
        int pageX = 0, pageY = 0;  // bitmap's lower left in the page (pixels, v up)
    };

    // A null source gives an atlas without glyphs (nothing is drawn) with fixed metrics.
    GlyphAtlas(std::unique_ptr<GlyphRasterizer> source, int pixelSize, std::string name);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    const LineMetrics& Metrics() const { return metrics_; }
    bool HasSource() const { return source_ != nullptr; }

    // The glyph of a character, rasterised into the page on first use.
    const Glyph& Get(char32_t cp);
    int Kerning(char32_t left, char32_t right) const;
    bool HasGlyph(char32_t cp) const;
    // True when the font has every character of the text (line breaks and spaces aside).
    bool Covers(std::string_view utf8) const;
    // Width of the widest line and height (lines × line height) of unwrapped text.
    Vector2 Measure(std::string_view utf8);

    Vector4 Uv(const Glyph& g) const;
    const std::shared_ptr<Texture>& Page() const { return page_; }
    // A number no other atlas of the process has.
    uint64_t Serial() const { return serial_; }
    // Changes whenever texture coordinates of placed glyphs change (the page grew).
    uint64_t Generation() const { return generation_; }
    size_t GlyphCount() const { return glyphs_.size(); }

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    Glyph Make(char32_t cp);
    bool Place(const GlyphBitmap& bitmap, Glyph& g);
    bool Reserve(int w, int h, int& x, int& y);
    bool Grow();

    std::unique_ptr<GlyphRasterizer> source_;
    int pixelSize_;
    std::string name_;
    LineMetrics metrics_;
    std::shared_ptr<Texture> page_;
    std::vector<Glyph> glyphs_;
    std::array<int32_t, 128> ascii_;
    std::unordered_map<char32_t, uint32_t> index_;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // first free row above the shelves
    GlyphBitmap scratch_;
    uint64_t serial_;
    uint64_t generation_ = 0;
    bool fullLogged_ = false;
};

}  // namespace engine
