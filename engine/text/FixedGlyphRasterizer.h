#pragma once
// Glyphs with fixed metrics and no font file, for headless runs and tests. For pixel size N:
// ascent = ceil(0.8 N), descent = N - ascent, line height = N; a wide character (CJK, Hangul,
// full-width forms: utf8::IsWide) advances N, any other advances N / 2 (at least
// 1). Every glyph except the space is a solid block as wide as its advance and as tall as the
// ascent, standing on the baseline. Control characters (below U+0020, U+007F) and the private
// use area U+E000-U+F8FF have no glyph. Kerning is 0 unless a pair was set.
#include <map>
#include <utility>

#include "engine/text/GlyphRasterizer.h"

namespace engine {

class FixedGlyphRasterizer : public GlyphRasterizer {
  public:
    explicit FixedGlyphRasterizer(int pixelSize);

    int Advance(char32_t cp) const;

    LineMetrics Metrics() const override { return metrics_; }
    bool HasGlyph(char32_t cp) const override;
    bool Render(char32_t cp, GlyphBitmap& out) override;
    int Kerning(char32_t left, char32_t right) const override;
    void SetKerning(char32_t left, char32_t right, int pixels) { kerning_[{left, right}] = pixels; }

  private:
    int size_;
    LineMetrics metrics_;
    std::map<std::pair<char32_t, char32_t>, int> kerning_;
};

}  // namespace engine
