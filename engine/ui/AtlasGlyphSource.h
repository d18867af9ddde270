#pragma once
// The interface toolkit's glyph source: the process's glyph atlases (engine/text/FontAtlases,
// one per font and pixel size) seen through IGlyphSource, so that the toolkit's texts draw
// with font assets and share their atlases with every other text of the window (TextMesh, the
// screen-space text queue). A font name is a Font resource path ("Fonts/Chinese", as the font
// manager lists them per language), "" the standard font. In a window the atlases rasterise
// with SDL2_ttf, headless with fixed metrics (FixedGlyphRasterizer): the window backend
// installs one with GlyphSources::Set while it lives; without an installed source the toolkit
// uses a built-in one (GlyphSources::Current()).
//
// Font ids index the fonts found so far; they and earlier glyph quads become invalid, and
// Generation() changes, when an atlas page grows or the atlases are dropped (a window
// opening or closing). A name that names no font asset logs errors once and uses the
// standard font.
#include <memory>
#include <set>
#include <string>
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
        std::string name;
        int size = 0;
        std::shared_ptr<Font> font;
        GlyphAtlas* atlas = nullptr;
    };
    GlyphAtlas* AtlasOf(FontId font);
    void Revalidate() const;

    mutable std::vector<Face> faces_;
    mutable uint64_t epoch_ = 0;
    mutable uint64_t dropped_ = 0;                // how often the fonts were dropped
    std::set<std::string, std::less<>> missing_;  // names without a font asset (reported)
};

}  // namespace engine
