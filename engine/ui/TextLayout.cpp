/*
 * Turns UTF-8 text into positioned glyphs and lines inside a rectangle, and maps byte offsets back
 * to caret positions. Build first walks the text once, handling tags, kerning and wrapping, with
 * each line's glyphs measured from x = 0. Only when all lines are known does a second pass align
 * them and add the line offsets to the glyphs. CaretPosition reads the result, so it needs a Build
 * with the same text first.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Reads one code point at i, which must be below s.size(), and moves i past it. The lead byte
// gives the length and the following bytes add six bits each: E2 82 AC gives 2, then 130, then
// 0x20AC.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        // Malformed or cut-off input yields the replacement character and skips a single byte, so
        // decoding picks up again at the next valid lead byte and always advances.
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : (b & (0xFFu >> (len + 1)));
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Inverse of DecodeUtf8, choosing the shortest form by range: 0xE9 is written as C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// True for characters, such as CJK ideographs and Hangul, beside which a line may break without a
// space.
bool IsWideBreakable(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

// Only the text is lowered, so word must be given in lower case.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(s[at + k])) != word[k]) return false;
    }
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A rich-text tag at `at`: its length (0 when it is no tag), and what it does.
size_t ParseTag(std::string_view s, size_t at, int& kind, Color& color) {
    // Kinds: 0 no tag, 1 push a colour, 2 pop a colour, 3 a bold or italic tag, which is removed
    // from the text without changing the glyphs. The colour is written only for kind 1.
    kind = 0;
    if (StartsWithNoCase(s, at, "</color>")) {
        kind = 2;
        return 8;
    }
    for (const char* t : {"<b>", "</b>", "<i>", "</i>"}) {
        if (StartsWithNoCase(s, at, t)) {
            kind = 3;
            return std::string_view(t).size();
        }
    }
    if (StartsWithNoCase(s, at, "<color=#")) {
        size_t k = at + 8;
        int digits[8];
        int n = 0;
        while (k < s.size() && n < 8 && Hex(s[k]) >= 0) digits[n++] = Hex(s[k++]);
        // Needs exactly 6 or 8 digits and then the bracket; anything else returns 0 and is drawn
        // as ordinary text. "<color=#FF8000>" gives 15, with green 128 / 255 and alpha 1.
        if ((n == 6 || n == 8) && k < s.size() && s[k] == '>') {
            auto byte = [&](int i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f; };
            color = {byte(0), byte(2), byte(4), n == 8 ? byte(6) : 1.0f};
            kind = 1;
            return k + 1 - at;
        }
    }
    return 0;
}

}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& st, const Rect& rect, IGlyphSource& src) {
    glyphs_.clear();
    lines_.clear();
    rect_ = rect;
    alignment_ = st.alignment;
    const FontId font = src.FindFont(st.font, st.fontSize);
    atlas_ = font != kNoFont ? src.Atlas(font) : nullptr;
    metrics_ = font != kNoFont ? src.Metrics(font) : FontMetrics{};
    lineHeight_ = metrics_.lineHeight * st.lineSpacing;
    extent_ = {};
    // The rectangle, alignment and metrics are already stored, so CaretPosition still works with
    // no lines.
    if (font == kNoFont) return;

    // A rectangle without width turns wrapping off instead of putting every glyph on its own line.
    const bool wrap = st.wrap && rect.width > 0.0f;
    Color stack[8];
    int depth = 0;
    float pen = 0.0f;
    uint32_t lineFirst = 0;
    int64_t breakAt = -1;  // first glyph of the next line when breaking at the last chance
    char32_t previous = 0;

    // Closes the current line before endGlyph; glyphs from there on belong to the next. The width
    // counts visible glyphs only, so trailing spaces do not shift aligned text.
    auto finishLine = [&](uint32_t endGlyph) {
        LaidLine line;
        line.firstGlyph = lineFirst;
        line.glyphCount = endGlyph - lineFirst;
        float w = 0.0f;
        for (uint32_t g = lineFirst; g < endGlyph; ++g) {
            if (glyphs_[g].visible) w = std::max(w, glyphs_[g].x1);
        }
        line.width = w;
        lines_.push_back(line);
        lineFirst = endGlyph;
        breakAt = -1;
    };

    size_t i = 0;
    while (i < text.size()) {
        // Together with i after decoding, this gives the glyph its byte range in the source; tags
        // and newlines fall outside every range.
        const size_t at = i;
        if (st.richText && text[i] == '<') {
            int kind = 0;
            Color c;
            if (const size_t n = ParseTag(text, i, kind, c)) {
                if (kind == 1 && depth < 8) stack[depth++] = c;
                if (kind == 2 && depth > 0) --depth;
                i += n;
                continue;
            }
        }
        const char32_t cp = DecodeUtf8(text, i);
        if (cp == U'\n') {
            finishLine(static_cast<uint32_t>(glyphs_.size()));
            pen = 0.0f;
            // No kerning across a line break.
            previous = 0;
            continue;
        }
        if (cp == U'\r') continue;
        GlyphInfo g;
        src.Glyph(font, cp, g);
        if (previous) pen += src.Kerning(font, previous, cp);
        const bool space = cp == U' ' || cp == 0x3000;
        const uint32_t count = static_cast<uint32_t>(glyphs_.size());
        if (IsWideBreakable(cp) && count > lineFirst) breakAt = count;  // may break before it
        // A line holds at least one glyph, so one wider than the rectangle still gets placed. A
        // space overflows only once the pen itself is past the edge.
        if (wrap && count > lineFirst && pen + (space ? 0.0f : g.x1) > rect.width) {
            if (space) {
                // The space ends the line and is dropped.
                finishLine(count);
                pen = 0.0f;
                previous = 0;
                continue;
            }
            // Break at the last chance on this line, or right before this glyph if there was none.
            const uint32_t next = breakAt > static_cast<int64_t>(lineFirst) ? static_cast<uint32_t>(breakAt) : count;
            finishLine(next);
            // Glyphs after the break move to the new line. With 10 wide glyphs and width 60, the
            // last b of "aaa bbb" overflows: the break is at glyph 4, base is 40, the first two b
            // move to 0 and 10, and the pen goes from 60 to 20.
            const float base = next < count ? glyphs_[next].x0 : pen;
            for (uint32_t k = next; k < count; ++k) {
                glyphs_[k].x0 -= base;
                glyphs_[k].x1 -= base;
            }
            pen -= base;
        }
        LaidGlyph lg;
        lg.x0 = pen + g.x0;
        lg.x1 = pen + g.x1;
        lg.y0 = g.y0;
        lg.y1 = g.y1;
        lg.u0 = g.u0;
        lg.v0 = g.v0;
        lg.u1 = g.u1;
        lg.v1 = g.v1;
        lg.source = static_cast<uint32_t>(at);
        lg.sourceEnd = static_cast<uint32_t>(i);
        lg.visible = g.visible;
        lg.tinted = depth > 0;
        lg.color = depth > 0 ? stack[depth - 1] : Color::White();
        if (!g.visible) {
            // White space keeps its place for the caret: an empty box over its advance.
            lg.x0 = pen;
            lg.x1 = pen + g.advance;
        }
        glyphs_.push_back(lg);
        pen += g.advance;
        previous = cp;
        // Set after the push, so the break falls behind this glyph and a space stays on the line
        // it ends.
        if (space || IsWideBreakable(cp)) breakAt = static_cast<int64_t>(glyphs_.size());
    }
    // Runs even without glyphs, so empty text or a final newline still produces an empty line for
    // the caret.
    finishLine(static_cast<uint32_t>(glyphs_.size()));

    // Vertical placement.
    const size_t n = lines_.size();
    float width = 0.0f;
    for (const LaidLine& l : lines_) width = std::max(width, l.width);
    // Counts every line, including those truncation hides below.
    extent_ = {width, static_cast<float>(n) * lineHeight_};
    size_t shown = n;
    if (st.truncate && lineHeight_ > 0.0f) {
        // Whole lines that fit: height 50 with line height 20 shows 2. The small addend keeps an
        // exact fit from losing a line to rounding.
        shown = std::min(n, static_cast<size_t>(std::max(0.0f, (rect.height + 0.001f) / lineHeight_)));
    }
    const float block = static_cast<float>(shown) * lineHeight_;
    // Relies on the anchors being numbered row by row, three to a row: 5 is the middle row, right
    // column.
    const int row = static_cast<int>(st.alignment) / 3, col = static_cast<int>(st.alignment) % 3;
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + block * 0.5f : rect.yMin() + block;
    // Splits the spare line height evenly above and below: line height 20, ascent 12 and descent 4
    // give 2, so the first baseline is 14 under the top.
    const float gap = (lineHeight_ - (metrics_.ascent + metrics_.descent)) * 0.5f;
    for (size_t li = 0; li < n; ++li) {
        LaidLine& l = lines_[li];
        l.baseline = top - static_cast<float>(li) * lineHeight_ - gap - metrics_.ascent;
        l.x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - l.width * 0.5f : rect.xMax() - l.width;
        for (uint32_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            LaidGlyph& lg = glyphs_[g];
            lg.x0 += l.x;
            lg.x1 += l.x;
            lg.y0 += l.baseline;
            lg.y1 += l.baseline;
            // Glyphs of cut lines stay in the list but are hidden; their line records are removed
            // after this loop, which still needs them.
            if (li >= shown) lg.visible = false;
        }
    }
    if (shown < n) lines_.resize(shown);
}

Vector2 TextLayout::CaretPosition(size_t byteOffset) const {
    for (const LaidLine& l : lines_) {
        for (uint32_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            // The first glyph starting at or after the offset gives its left edge, so an offset
            // inside a tag or a multi-byte character lands on the glyph that follows.
            if (glyphs_[g].source >= byteOffset) return {glyphs_[g].x0, l.baseline};
        }
    }
    // Happens without a font or when truncation left no line; the caret then goes where a single
    // empty line would be aligned.
    if (lines_.empty()) {
        const int col = static_cast<int>(alignment_) % 3;
        const float x = col == 0 ? rect_.xMin() : col == 1 ? rect_.center().x : rect_.xMax();
        const int row = static_cast<int>(alignment_) / 3;
        const float top = row == 0   ? rect_.yMax()
                          : row == 1 ? rect_.center().y + lineHeight_ * 0.5f
                                     : rect_.yMin() + lineHeight_;
        return {x, top - metrics_.ascent};
    }
    const LaidLine& last = lines_.back();
    if (last.glyphCount == 0) return {last.x, last.baseline};
    // Past the last glyph: its right edge, which for a trailing space includes the advance.
    return {glyphs_[last.firstGlyph + last.glyphCount - 1].x1, last.baseline};
}

}  // namespace engine
