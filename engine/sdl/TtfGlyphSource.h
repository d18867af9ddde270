#pragma once
// Glyphs from SDL2_ttf: one RGBA atlas texture per font file and pixel size, glyphs packed
// in shelves as they are first asked for (white, coverage in alpha, one pixel apart).
// Font names: "" is the default font (TextRenderer::FindFontPath: TILEHOP_FONT or a system
// CJK font); any other name is a resource path of a ".ttf", ".ttc" or ".otf" file
// ("Fonts/NotoSansSC"). A name that names no font file falls back to the default with one
// logged warning. A full atlas is started again twice as large (up to 2048 × 2048), which
// bumps Generation() so texts lay themselves out again. Pixels reach the atlas texture in
// Flush(), which the window backend calls before drawing the interface.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphSource.h"

namespace engine {

class TtfGlyphSource final : public IGlyphSource {
  public:
    TtfGlyphSource();
    ~TtfGlyphSource() override;
    TtfGlyphSource(const TtfGlyphSource&) = delete;
    TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

    FontId FindFont(std::string_view fontName, int pixelSize) override;
    FontMetrics Metrics(FontId font) override;
    bool Glyph(FontId font, char32_t codepoint, GlyphInfo& out) override;
    std::shared_ptr<Texture> Atlas(FontId font) override;
    uint64_t Generation() const override { return generation_; }

    // Hands new glyph pixels to the atlas textures.
    void Flush();

  private:
    struct Face {
        std::string name;
        int size = 0;
        void* font = nullptr;  // TTF_Font*
        FontMetrics metrics;
        int atlasSize = 256;
        std::vector<uint8_t> pixels;
        std::shared_ptr<Texture> atlas;
        int penX = 1, penY = 1, rowHeight = 0;
        bool dirty = false;
        std::unordered_map<char32_t, GlyphInfo> glyphs;
    };
    bool Pack(Face& f, int w, int h, int& x, int& y);
    void Restart(Face& f, int size);

    std::vector<std::unique_ptr<Face>> faces_;
    bool ttfStarted_ = false;
    bool warned_ = false;
    uint64_t generation_ = 1;
};

}  // namespace engine
