#pragma once
// Screen-space text through SDL2_ttf, drawn by the window backend.
//
// DrawText queues a UTF-8 string for the current frame into one of two passes: `Scene` (the
// world's TextMesh labels: drawn in the pass of each camera that sees them, before the
// interface's canvases, which cover them; DrawLabel / FlushLabels clip them to the camera's
// rect and depth test them) or `Overlay` (drawn on top of everything, after the
// interface); the backend draws each queue at its place, then empties it. Positions are
// pixels from the bottom left; `pivot` says which point of the text's box sits there
// ((0, 0) lower left, (0.5, 0.5) centre). Glyphs come from the font's glyph atlas of that
// size (FontAtlases, filled through TtfGlyphRasterizer), the same atlases the interface's
// texts draw from (AtlasGlyphSource); each (font, size, string) keeps its glyph layout while
// it is drawn, so an unchanged text costs no layout and no allocation. The queues are drawn
// through the interface's quad path (UiGlRenderer), every run of texts that share an atlas
// page with one draw. Layouts unused for a few hundred frames are dropped.
//
// The font: a font asset by resource path ("Fonts/Chinese", as TextMesh::font and the
// interface's Text::font name it); "" is the standard font (Font::Default()): SetFontPath,
// else the environment variable TILEHOP_FONT, else the first of the standard system fonts
// found (WenQuanYi Micro Hei, Noto Sans CJK, WenQuanYi Zen Hei, then DejaVu Sans), which
// cover Latin and simplified Chinese. A name that names no font asset uses the standard font
// (one error). Without a usable font nothing is drawn and one error is logged.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphLayout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlRenderer;
class UiGlRenderer;

// Where a queued text is drawn in the frame (see above).
enum class TextPass { Scene, Overlay };

class TextRenderer {
  public:
    TextRenderer(GlRenderer& renderer, UiGlRenderer& quads);
    ~TextRenderer();  // the GL context must still be current
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font file this renderer uses (found on first use when not set).
    static std::string FindFontPath();
    void SetFontPath(std::string path);
    const std::string& FontPath();
    bool HasFont();
    // The standard font drawn with (its file is FontPath()).
    const std::shared_ptr<Font>& GetFont();
    // A font asset by resource path; "" (or a name without a font asset) the standard font.
    const std::shared_ptr<Font>& GetFont(std::string_view fontName);

    void DrawText(std::string_view utf8, Vector2 position, int pixelSize, const Color& color,
                  Vector2 pivot = {0.0f, 0.0f}, std::string_view fontName = {}, TextPass pass = TextPass::Overlay);
    // The text's box in pixels ((0, 0) without a font or for an empty string).
    Vector2 Measure(std::string_view utf8, int pixelSize);
    // True when the font has a glyph for every character of the string (false without a
    // font or for malformed UTF-8).
    bool Covers(std::string_view utf8);

    // A world-space label for the camera being drawn: queued into the Scene pass centred on
    // its screen point, at its point's depth in that camera (0 near .. 1 far).
    void DrawLabel(std::string_view utf8, Vector2 position, float depth, int pixelSize, const Color& color,
                   std::string_view fontName = {});

    // Backend side: draws and empties the pass's queue on a screen of width × height pixels.
    void Flush(TextPass pass, int screenWidth, int screenHeight);
    // Draws and empties the Scene queue as one camera's labels: clipped to the camera's
    // pixel rect, each label depth tested at its own depth when depthTested (the camera drew
    // into the bound depth buffer), else drawn over the picture.
    void FlushLabels(const Rect& clip, bool depthTested, int screenWidth, int screenHeight);
    size_t QueuedCount() const { return queues_[0].size() + queues_[1].size(); }
    // Glyph layouts kept for reuse (one per drawn size and string).
    size_t CachedTextures() const { return cache_.size(); }

  private:
    struct Entry {
        GlyphLayout layout;
        std::shared_ptr<Font> font;
        int size = 0;
        int64_t lastUsed = 0;
    };
    struct Queued {
        Entry* entry = nullptr;
        Vector2 position;
        Color color;
        Vector2 pivot;
        float depth = 0.0f;
    };

    void Queue(std::string_view utf8, Vector2 position, int pixelSize, const Color& color, Vector2 pivot,
               std::string_view fontName, TextPass pass, float depth);
    void FlushQueue(TextPass pass, const Rect* clip, bool depthTested, int screenWidth, int screenHeight);

    // Counts the frame and drops layouts unused for kEvictAfterFlushes frames.
    void EndFrame();

    GlRenderer& renderer_;
    UiGlRenderer& quads_;
    std::shared_ptr<Font> font_;  // set by SetFontPath; else Font::Default()
    std::string standardPath_;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> named_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::string key_;
    std::vector<Queued> queues_[2];  // by TextPass
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<float> depths_;  // per batch, for depth-tested labels
    int64_t flushes_ = 0;
};

}  // namespace engine
