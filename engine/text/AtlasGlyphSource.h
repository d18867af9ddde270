#pragma once
// The glyph atlases (FontAtlases) seen through the interface toolkit's glyph source
// (engine/ui/GlyphSource.h), so that the toolkit's texts draw with font assets: a font name
// is a Font resource path ("Fonts/Chinese", as the font manager lists them per language),
// "" the standard font. In a window the atlases rasterise with SDL2_ttf, headless with fixed
// metrics (FixedGlyphRasterizer). Install it with GlyphSources::Set(&source) and keep it
// alive while installed.
//
// Font ids index the fonts found so far; they and earlier glyph quads become invalid, and
// Generation() changes, when an atlas page grows or the atlases are dropped (a window
// opening or closing). A name that names no font asset logs errors once and uses the
// standard font. Built only where the toolkit's interface is present.
#if __has_include("engine/ui/GlyphSource.h")
#define TILEHOP_HAS_ATLAS_GLYPH_SOURCE 1
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/GlyphSource.h"

namespace engine {

class AtlasGlyphSource final : public IGlyphSource {
  public:
    FontId FindFont(std::string_view fontName, int pixelSize) override;
    FontMetrics Metrics(FontId font) override;
    bool Glyph(FontId font, char32_t codepoint, GlyphInfo& out) override;
    float Kerning(FontId font, char32_t left, char32_t right) override;
    std::shared_ptr<Texture> Atlas(FontId font) override;
    uint64_t Generation() const override;

  private:
    struct Face {
        std::shared_ptr<Font> font;
        GlyphAtlas* atlas = nullptr;
    };
    GlyphAtlas* AtlasOf(FontId font);
    void Revalidate() const;

    mutable std::vector<Face> faces_;
    mutable std::map<std::pair<std::string, int>, FontId, std::less<>> index_;
    mutable uint64_t epoch_ = 0;
    mutable uint64_t dropped_ = 0;                // how often the fonts were dropped
    std::set<std::string, std::less<>> missing_;  // names without a font asset (reported)
};

}  // namespace engine
#else
#define TILEHOP_HAS_ATLAS_GLYPH_SOURCE 0
#endif
