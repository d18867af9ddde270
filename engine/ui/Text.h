#pragma once
// A string drawn in the element's rect (see TextLayout.h for the layout rules).
// `font` is a font name for the glyph source ("" = its default font); FontManager-style
// services put the current language's font name here. Fields may be assigned directly: the
// layout is rebuilt when any input (text, font, size, alignment, overflow, spacing, rich
// text, rect size, glyph source generation) differs from the last build, never otherwise.
#include <string>

#include "engine/template/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;

    void SetText(std::string_view t) { text.assign(t); }

    // The laid-out text for the current rect.
    const TextLayout& Layout();
    // Unwrapped width of the widest line, and the height of all lines at the rect's width.
    float PreferredWidth();
    float PreferredHeight();

    void Populate(IUiMeshSink& sink, const Rect& rect) override;
    const char* DrawKind() const override { return "Text"; }
    const std::string* RecordText() const override { return &text; }
    void Reflect(FieldVisitor& v) override;
    // Times the layout was rebuilt (tests and benchmarks).
    uint64_t LayoutBuilds() const { return builds_; }

  private:
    TextSettings Settings() const;
    void EnsureLayout(const Rect& rect);

    TextLayout layout_;
    TextLayout measure_;
    // Inputs of the last build.
    std::string builtText_;
    std::string builtFont_;
    int builtSize_ = -1;
    TextAnchor builtAlign_ = TextAnchor::UpperLeft;
    HorizontalWrapMode builtH_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode builtV_ = VerticalWrapMode::Truncate;
    float builtSpacing_ = 0.0f;
    bool builtRich_ = true;
    Vector2 builtSize2_{-1.0f, -1.0f};
    uint64_t builtGeneration_ = ~0ull;
    uint64_t builds_ = 0;
};

ENGINE_ENUM_NAMES(engine::HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1})
ENGINE_ENUM_NAMES(engine::VerticalWrapMode, {"Truncate", 0}, {"Overflow", 1})

}  // namespace engine
