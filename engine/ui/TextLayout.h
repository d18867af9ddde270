#pragma once
// Lays out a UTF-8 string in a rectangle with glyphs from an IGlyphSource.
//
//   - '\n' breaks a line. With wrapping on, a line breaks at the last space (the space is
//     dropped) or next to an East Asian wide character (utf8::IsWide) before it would pass
//     the rect's width; malformed UTF-8 shows as U+FFFD (engine/text/Utf8.h); a word
//     longer than the width breaks where it reaches it.
//   - Lines are lineHeight × lineSpacing apart; the block is aligned in the rect by the
//     anchor (upper/middle/lower × left/center/right); each line aligned on its own width
//     (trailing spaces not counted).
//   - Truncate drops the lines that would not fit the rect's height entirely.
//   - Rich text: <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> (nesting up to 8),
//     <b> </b> <i> </i> (accepted, drawn plain); tag names in any case. Anything else
//     that starts with '<' is text.
// Buffers are kept between builds, so a text that changes every frame does not allocate
// once its longest form has been laid out.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/GlyphSource.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    std::string_view font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    float lineSpacing = 1.0f;
    bool richText = true;
};

struct LaidGlyph {
    float x0, y0, x1, y1;  // in the rect's space
    float u0, v0, u1, v1;
    uint32_t source;     // byte offset of the code point in the string
    uint32_t sourceEnd;  // byte offset after it
    bool visible;
    bool tinted;  // a <color> tag applies
    Color color;  // the tag's colour
};

struct LaidLine {
    uint32_t firstGlyph = 0, glyphCount = 0;
    float x = 0, width = 0, baseline = 0;
};

class TextLayout {
  public:
    void Build(std::string_view text, const TextSettings& settings, const Rect& rect,
               IGlyphSource& glyphs = GlyphSources::Current());

    const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<LaidLine>& Lines() const { return lines_; }
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    // Widest line and the height of all lines (before truncation).
    Vector2 Extent() const { return extent_; }
    float LineHeight() const { return lineHeight_; }
    FontMetrics Metrics() const { return metrics_; }
    // The x of a caret before the byte offset (after the last glyph at or past the end),
    // and the baseline of its line.
    Vector2 CaretPosition(size_t byteOffset) const;

  private:
    std::vector<LaidGlyph> glyphs_;
    std::vector<LaidLine> lines_;
    std::shared_ptr<Texture> atlas_;
    Vector2 extent_{};
    float lineHeight_ = 0.0f;
    FontMetrics metrics_{};
    Rect rect_{};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

}  // namespace engine
