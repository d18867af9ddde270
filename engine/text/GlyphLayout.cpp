/*
 * Turns text into positioned quads and skips the work when nothing relevant has changed. Build
 * decodes the text into code points, BreakLines cuts them into index ranges, and Emit measures
 * those ranges, aligns them and writes the quads. Both passes fetch glyphs from the atlas and can
 * make its page grow, which is why Build may run them again.
 */
#include "engine/text/GlyphLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

bool GlyphLayout::Update(std::string_view utf8, GlyphAtlas& atlas, const GlyphLayoutOptions& options) {
    // The generation is compared too, because another text using the same atlas may have grown the
    // page and left these texture coordinates stale.
    if (built_ && atlasSerial_ == atlas.Serial() && generation_ == atlas.Generation() && options_ == options &&
        text_ == utf8)
        return false;
    text_.assign(utf8);
    options_ = options;
    atlasSerial_ = atlas.Serial();
    Build(atlas);
    built_ = true;
    ++rebuilds_;
    return true;
}

void GlyphLayout::Build(GlyphAtlas& atlas) {
    cps_.clear();
    size_t at = 0;
    char32_t cp;
    while (utf8::Next(text_, at, cp)) {
        // Dropping "\r" makes "\r\n" a single line break.
        if (cp != '\r') cps_.push_back(cp);
    }
    // Laying out may add glyphs, and a new glyph may grow the page: repeat until the texture
    // coordinates were taken from the final page.
    do {
        // Read before the passes so that growth during them shows up in the loop condition. A
        // repeat finds its glyphs cached and cannot grow the page, so two rounds are the most.
        generation_ = atlas.Generation();
        BreakLines(atlas);
        Emit(atlas);
    } while (generation_ != atlas.Generation());
    page_ = atlas.Page();
}

void GlyphLayout::BreakLines(GlyphAtlas& atlas) {
    lines_.clear();
    if (cps_.empty()) return;
    const bool wrap = options_.maxWidth > 0.0f;
    const size_t n = cps_.size();
    size_t start = 0;
    // The outer loop takes one stretch between "\n" characters at a time, and the inner loop cuts
    // that stretch into wrapped lines.
    for (;;) {
        size_t hardEnd = start;
        while (hardEnd < n && cps_[hardEnd] != '\n') ++hardEnd;
        size_t s = start;
        for (;;) {
            float width = 0.0f;
            char32_t prev = 0;
            size_t breakEnd = 0, resume = 0, end = hardEnd, next = hardEnd;
            bool canBreak = false;
            for (size_t i = s; i < hardEnd; ++i) {
                const char32_t c = cps_[i];
                if (i > s) {
                    // Remembers the latest place to break. At a space the line ends before it and
                    // resumes after it; beside a wide character both positions are i, so no
                    // character is lost.
                    if (c == ' ') {
                        canBreak = true;
                        breakEnd = i;
                        resume = i + 1;
                    } else if (cps_[i - 1] != ' ' && (utf8::IsWide(c) || utf8::IsWide(cps_[i - 1]))) {
                        canBreak = true;
                        breakEnd = i;
                        resume = i;
                    }
                }
                const float advance = static_cast<float>(atlas.Get(c).advance + (prev ? atlas.Kerning(prev, c) : 0));
                // Requiring i > s puts at least one character on each line, so the loop advances
                // even when maxWidth is narrower than a glyph. Spaces may overhang the edge. With
                // advances of 8 and maxWidth 40, "ab cdef" overflows at 'e' and goes back to the
                // space: end = 2, next = 3. Without a break point the word is cut at i.
                if (wrap && i > s && c != ' ' && width + advance > options_.maxWidth) {
                    end = canBreak ? breakEnd : i;
                    next = canBreak ? resume : i;
                    break;
                }
                width += advance;
                prev = c;
            }
            // An empty stretch also reaches this, so blank lines keep their height.
            lines_.push_back({s, end, 0.0f});
            if (next >= hardEnd) break;
            s = next;
        }
        if (hardEnd >= n) break;
        start = hardEnd + 1;
        if (start == n) {  // a text ending in "\n" has an empty last line
            lines_.push_back({n, n, 0.0f});
            break;
        }
    }
}

void GlyphLayout::Emit(GlyphAtlas& atlas) {
    quads_.clear();
    float widest = 0.0f;
    for (Line& line : lines_) {
        // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
        // text.
        size_t last = line.end;
        while (last > line.begin && cps_[last - 1] == ' ') --last;
        float w = 0.0f;
        char32_t prev = 0;
        for (size_t i = line.begin; i < last; ++i) {
            w += static_cast<float>(atlas.Get(cps_[i]).advance + (prev ? atlas.Kerning(prev, cps_[i]) : 0));
            prev = cps_[i];
        }
        line.width = w;
        widest = std::max(widest, w);
    }
    const LineMetrics& m = atlas.Metrics();
    const float step = static_cast<float>(m.lineHeight) * options_.lineSpacing;
    const float boxWidth = options_.maxWidth > 0.0f ? options_.maxWidth : widest;
    size_ = lines_.empty() ? Vector2{} : Vector2{boxWidth, step * static_cast<float>(lines_.size())};
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        // In a box of 100, a line of 60 starts at 20 when centred and at 40 when right-aligned. A
        // single glyph wider than the box gives a negative start.
        float x = options_.align == TextAlign::Left     ? 0.0f
                  : options_.align == TextAlign::Center ? (boxWidth - line.width) * 0.5f
                                                        : boxWidth - line.width;
        // With ascent 13 and step 16, the second line (k = 1) has its baseline at -29.
        const float baseline = -static_cast<float>(m.ascent) - step * static_cast<float>(k);
        char32_t prev = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = cps_[i];
            if (prev) x += static_cast<float>(atlas.Kerning(prev, c));
            // The reference is finished with before the next Get, which may move the atlas's
            // records.
            const GlyphAtlas::Glyph& g = atlas.Get(c);
            if (g.inPage) {
                const float x0 = x + static_cast<float>(g.bearingX);
                const float y1 = baseline + static_cast<float>(g.bearingY);
                quads_.push_back(
                    {{x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1}, atlas.Uv(g)});
            }
            x += static_cast<float>(g.advance);
            prev = c;
        }
    }
}

}  // namespace engine
