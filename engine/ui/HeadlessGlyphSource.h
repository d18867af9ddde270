#pragma once
// Glyphs without a font file: fixed, predictable metrics for headless runs and tests.
// At pixel size s: ascent 0.8 s, descent 0.2 s, line height 1.2 s (rounded to whole
// pixels is not done). Advance: 0.5 s for a code point below U+1100 (Latin, Greek,
// Cyrillic, ...), s for wider scripts (CJK, Hangul, kana, full-width forms), 0 for
// control characters. Every visible glyph is the box x 0..advance, y -0.2 s..0.8 s with
// the atlas's whole area as uv. One atlas texture per (name, size), 1 × 1 without pixels.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/GlyphSource.h"

namespace engine {

class HeadlessGlyphSource final : public IGlyphSource {
  public:
    FontId FindFont(std::string_view fontName, int pixelSize) override;
    FontMetrics Metrics(FontId font) override;
    bool Glyph(FontId font, char32_t codepoint, GlyphInfo& out) override;
    std::shared_ptr<Texture> Atlas(FontId font) override;
    uint64_t Generation() const override { return 0; }

    static float AdvanceFactor(char32_t codepoint);

  private:
    struct Face {
        std::string name;
        int size = 0;
        std::shared_ptr<Texture> atlas;
    };
    std::vector<Face> faces_;
    std::map<std::pair<std::string, int>, FontId, std::less<>> index_;
};

}  // namespace engine
