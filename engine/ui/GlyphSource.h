#pragma once
// Where the interface's text gets its glyphs: one atlas texture per font and pixel size,
// glyph quads relative to the pen, and the font's line metrics. Text layout (TextLayout.h)
// and the draw collection (UiDrawList.h) only talk to this interface.
//
//   IGlyphSource& glyphs = GlyphSources::Current();
//   FontId f = glyphs.FindFont("", 24);          // "" = the default font
//   GlyphInfo g;
//   if (glyphs.Glyph(f, U'字', g)) { ... g.x0..g.y1 around the pen, g.u0..g.v1 in Atlas(f) }
//
// Implementations: HeadlessGlyphSource (fixed metrics, no pixels; the default) and, in the
// window backend, TtfGlyphSource (SDL2_ttf, a packed RGBA atlas per font and size). A
// program installs its own with GlyphSources::Set.
//
// Rules an implementation keeps:
//   - Units are pixels at the font's pixel size; y up, the pen on the baseline.
//   - FindFont is cheap after the first call for a (name, size); the id stays valid until
//     Generation() changes.
//   - Atlas(font) is an engine Texture (RGBA8, row 0 at the bottom; white glyphs whose alpha
//     is the coverage). It may gain glyphs (its Version() changes) without invalidating the
//     quads handed out before; when it must be rebuilt so that earlier uv become wrong,
//     Generation() is bumped and every text lays itself out again.
//   - Main thread only; no exceptions.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Texture;

using FontId = int32_t;
inline constexpr FontId kNoFont = -1;

struct FontMetrics {
    float ascent = 0.0f;      // above the baseline
    float descent = 0.0f;     // below the baseline (positive)
    float lineHeight = 0.0f;  // baseline to baseline
};

struct GlyphInfo {
    // The glyph's quad relative to the pen on the baseline, pixels, y up.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Its place in the atlas (v counts from the bottom row).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float advance = 0.0f;  // pen movement after the glyph
    bool visible = false;  // false for white space: nothing to draw
};

class IGlyphSource {
  public:
    virtual ~IGlyphSource() = default;
    // A font by name ("" = the default font) at a pixel size; kNoFont when there is none.
    virtual FontId FindFont(std::string_view fontName, int pixelSize) = 0;
    virtual FontMetrics Metrics(FontId font) = 0;
    // False when the font has no glyph for the code point (the caller draws nothing but
    // still advances by `out.advance` when it is set).
    virtual bool Glyph(FontId font, char32_t codepoint, GlyphInfo& out) = 0;
    virtual float Kerning(FontId /*font*/, char32_t /*left*/, char32_t /*right*/) { return 0.0f; }
    // The atlas texture that the glyphs of this font are drawn from.
    virtual std::shared_ptr<Texture> Atlas(FontId font) = 0;
    // Changes when earlier FontIds or glyph quads are no longer valid.
    virtual uint64_t Generation() const = 0;
};

class GlyphSources {
  public:
    // The installed source, else the built-in headless one.
    static IGlyphSource& Current();
    // Installs a source (nullptr: back to the headless one). The caller keeps it alive
    // while installed. Bumps the layout generation so every text re-lays out.
    static void Set(IGlyphSource* source);
    // The installed source (nullptr: the headless one is in use).
    static IGlyphSource* Installed() { return current_; }
    // Changes whenever the installed source changes or its Generation() does.
    static uint64_t LayoutGeneration();

  private:
    static inline IGlyphSource* current_ = nullptr;
    static inline uint64_t setCount_ = 0;
};

}  // namespace engine
