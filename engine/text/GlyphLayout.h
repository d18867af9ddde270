#pragma once
// Glyph quads for one text in one glyph atlas, kept until the text, the atlas, its page
// layout or the options change: an Update with the same input does nothing and allocates
// nothing, and a changed text reuses the buffers it has.
//
// Coordinates are pixels from the top left corner of the text's box, x right and y up: the
// first baseline lies at y = -ascent, each further line lineHeight × lineSpacing lower. The
// box is maxWidth wide when wrapping, else as wide as the widest line; lines are aligned in
// it. Wrapping (maxWidth > 0) breaks at spaces (the space is dropped) and next to East Asian
// wide characters, and inside a word only when the word alone is too wide. "\n" always
// breaks; trailing spaces do not count to a line's width.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/TexturedQuad.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct GlyphLayoutOptions {
    float maxWidth = 0.0f;  // 0: no wrapping
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;
    bool operator==(const GlyphLayoutOptions&) const = default;
};

class GlyphLayout {
  public:
    // True when the quads were rebuilt.
    bool Update(std::string_view utf8, GlyphAtlas& atlas, const GlyphLayoutOptions& options = {});

    const std::vector<TexturedQuad>& Quads() const { return quads_; }
    // The box: width as above, height = lines × lineHeight × lineSpacing (0 × 0 when empty).
    Vector2 Size() const { return size_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The texture the quads sample (the atlas page), null before the first Update.
    const std::shared_ptr<Texture>& Page() const { return page_; }
    const std::string& Text() const { return text_; }
    uint64_t Rebuilds() const { return rebuilds_; }

  private:
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0.0f;
    };
    void Build(GlyphAtlas& atlas);
    void BreakLines(GlyphAtlas& atlas);
    void Emit(GlyphAtlas& atlas);

    std::string text_;
    GlyphLayoutOptions options_;
    uint64_t atlasSerial_ = 0;
    uint64_t generation_ = 0;
    bool built_ = false;
    std::vector<char32_t> cps_;
    std::vector<Line> lines_;
    std::vector<TexturedQuad> quads_;
    std::shared_ptr<Texture> page_;
    Vector2 size_;
    uint64_t rebuilds_ = 0;
};

}  // namespace engine
