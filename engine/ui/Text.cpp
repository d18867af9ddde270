/*
 * Lays out a string and emits one textured rectangle per visible glyph. Populate and Layout both
 * go through EnsureLayout, which rebuilds the cached layout only when an input differs from the
 * copy kept at the last build. The preferred size methods use a second layout object, so measuring
 * never disturbs the one being drawn.
 */
#include "engine/ui/Text.h"

#include "engine/template/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return s;
}

void Text::EnsureLayout(const Rect& rect) {
    const std::string& shown = text;
    // Read before the build, so a generation change during the build shows up as a mismatch next
    // time and causes another one.
    const uint64_t gen = GlyphSources::LayoutGeneration();
    // The build count forces the first build whatever the stored inputs hold.
    if (builds_ > 0 && shown == builtText_ && font == builtFont_ && fontSize == builtSize_ &&
        alignment == builtAlign_ && horizontalOverflow == builtH_ && verticalOverflow == builtV_ &&
        lineSpacing == builtSpacing_ && richText == builtRich_ && rect.size() == builtSize2_ &&
        gen == builtGeneration_) {
        return;
    }
    builtText_.assign(shown);
    builtFont_.assign(font);
    builtSize_ = fontSize;
    builtAlign_ = alignment;
    builtH_ = horizontalOverflow;
    builtV_ = verticalOverflow;
    builtSpacing_ = lineSpacing;
    builtRich_ = richText;
    builtSize2_ = rect.size();
    builtGeneration_ = gen;
    ++builds_;
    // Laid out around the pivot: rect positions are local.
    layout_.Build(builtText_, Settings(), rect);
}

const TextLayout& Text::Layout() {
    EnsureLayout(GetRectTransform()->GetRect());
    return layout_;
}

float Text::PreferredWidth() {
    TextSettings s = Settings();
    // With wrapping off only explicit newlines split lines, so the empty rectangle passed below
    // does not affect the width. Nothing is cached: each call lays the text out again.
    s.wrap = false;
    s.truncate = false;
    measure_.Build(text, s, {});
    return measure_.Extent().x;
}

float Text::PreferredHeight() {
    // Keeps the wrap setting, so the height depends on the current rectangle's width.
    TextSettings s = Settings();
    s.truncate = false;
    measure_.Build(text, s, GetRectTransform()->GetRect());
    return measure_.Extent().y;
}

void Text::Populate(IUiMeshSink& sink, const Rect& rect) {
    EnsureLayout(rect);
    const Color base = DrawColor();
    const std::shared_ptr<Texture>& atlas = layout_.Atlas();
    for (const LaidGlyph& g : layout_.Glyphs()) {
        // Skips white space and the glyphs of truncated lines, which stay in the glyph list.
        if (!g.visible) continue;
        // A colour tag replaces the base colour, but its alpha is multiplied so that tagged text
        // fades with the element: 0.5 in the tag and 0.5 in the base give 0.25.
        const Color c = g.tinted ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} : base;
        sink.AddRect(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, c, atlas);
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
    v.Field("lineSpacing", lineSpacing);
    v.Field("richText", richText);
}

}  // namespace engine
