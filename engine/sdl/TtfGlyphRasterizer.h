#pragma once
// Glyphs of a TrueType / OpenType font file through SDL2_ttf (window builds only). Each glyph
// is rendered once, anti-aliased, and cropped to its ink; kerning comes from the font's
// kerning tables. SdlBackend installs it as the glyph source of every font atlas while the
// window lives (FontAtlases::SetRasterizerFactory); a font without a file of its own uses the
// window's standard font (TextRenderer::FindFontPath).
#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/GlyphRasterizer.h"

namespace engine {

class TtfGlyphRasterizer : public GlyphRasterizer {
  public:
    // nullptr when the file cannot be opened (one error per file and process).
    static std::unique_ptr<TtfGlyphRasterizer> Open(const std::string& path, int pixelSize);
    static std::unique_ptr<GlyphRasterizer> ForFont(const Font& font, int pixelSize);
    ~TtfGlyphRasterizer() override;
    TtfGlyphRasterizer(const TtfGlyphRasterizer&) = delete;
    TtfGlyphRasterizer& operator=(const TtfGlyphRasterizer&) = delete;

    LineMetrics Metrics() const override { return metrics_; }
    bool HasGlyph(char32_t cp) const override;
    bool Render(char32_t cp, GlyphBitmap& out) override;
    int Kerning(char32_t left, char32_t right) const override;

  private:
    TtfGlyphRasterizer() = default;
    void* font_ = nullptr;  // TTF_Font*
    LineMetrics metrics_;
};

}  // namespace engine
