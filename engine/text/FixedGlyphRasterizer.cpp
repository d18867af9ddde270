/*
 * Derives glyph boxes from the pixel size alone with integer arithmetic, so equal sizes give equal
 * layouts on any machine. The constructor settles the line metrics, and Render combines them with
 * Advance into blocks of full coverage.
 */
#include "engine/text/FixedGlyphRasterizer.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

FixedGlyphRasterizer::FixedGlyphRasterizer(int pixelSize) : size_(std::max(1, pixelSize)) {
    // Adding 4 before dividing by 5 rounds up: size 16 gives 68 / 5 = 13, which leaves a descent
    // of 3.
    metrics_.ascent = (size_ * 4 + 4) / 5;
    metrics_.descent = size_ - metrics_.ascent;
    metrics_.lineHeight = size_;
}

int FixedGlyphRasterizer::Advance(char32_t cp) const { return utf8::IsWide(cp) ? size_ : std::max(1, size_ / 2); }

bool FixedGlyphRasterizer::HasGlyph(char32_t cp) const {
    return cp >= 0x20 && cp != 0x7F && !(cp >= 0xE000 && cp <= 0xF8FF) && cp <= 0x10FFFF;
}

bool FixedGlyphRasterizer::Render(char32_t cp, GlyphBitmap& out) {
    // Cleared before the check, so a reused bitmap holds nothing of the previous glyph when this
    // returns false.
    out.coverage.clear();
    out.width = out.height = out.bearingX = out.bearingY = out.advance = 0;
    if (!HasGlyph(cp)) return false;
    out.advance = Advance(cp);
    if (cp == ' ') return true;
    out.width = out.advance;
    out.height = metrics_.ascent;
    out.bearingY = metrics_.ascent;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 255);
    return true;
}

int FixedGlyphRasterizer::Kerning(char32_t left, char32_t right) const {
    auto it = kerning_.find({left, right});
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace engine
