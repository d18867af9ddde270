/*
 * Answers the toolkit's font and glyph questions from shared glyph atlases. FindFont turns a name
 * and size into an index into faces_, and the other queries use that index to reach the atlas. The
 * entry points first run Revalidate, directly or through AtlasOf, which empties faces_ when the
 * atlas epoch has changed. Callers must then find their fonts again, and Generation tells them
 * when.
 */
#include "engine/ui/AtlasGlyphSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Asset.h"
#include "engine/text/FontAtlases.h"

namespace engine {

void AtlasGlyphSource::Revalidate() const {
    if (epoch_ == FontAtlases::Epoch()) return;
    epoch_ = FontAtlases::Epoch();
    // With no faces there are no ids to invalidate, so the generation need not change.
    if (faces_.empty()) return;
    faces_.clear();
    ++dropped_;
}

FontId AtlasGlyphSource::FindFont(std::string_view fontName, int pixelSize) {
    Revalidate();
    // Clamped before the search, so that sizes beyond a limit share the face stored for that
    // limit.
    pixelSize = std::clamp(pixelSize, FontAtlases::kMinSize, FontAtlases::kMaxSize);
    // Looked up without building a key string (no allocation for a known font).
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].size == pixelSize && faces_[i].name == fontName) return static_cast<FontId>(i);
    std::string name(fontName);
    std::shared_ptr<Font> font;
    // missing_ outlives a drop of the faces, so a name already reported goes straight to the
    // standard font without another error.
    if (!name.empty() && missing_.find(name) == missing_.end()) {
        font = AssetLibrary<Font>::Resolve(name);
        if (!font) {
            missing_.insert(name);
            Log::Error("AtlasGlyphSource: no font '" + name + "'; the standard font is used");
        }
    }
    if (!font) font = Font::Default();
    GlyphAtlas* atlas = &FontAtlases::Get(font, pixelSize);
    // Stored under the requested name even when the standard font stands in, so the next request
    // is met by the loop above.
    faces_.push_back({std::move(name), pixelSize, std::move(font), atlas});
    return static_cast<FontId>(faces_.size() - 1);
}

GlyphAtlas* AtlasGlyphSource::AtlasOf(FontId font) {
    Revalidate();
    // Catches ids from before a drop only if they are now out of range; a smaller stale id reaches
    // whichever face has that index.
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return nullptr;
    return faces_[static_cast<size_t>(font)].atlas;
}

FontMetrics AtlasGlyphSource::Metrics(FontId font) {
    GlyphAtlas* atlas = AtlasOf(font);
    if (!atlas) return {};
    const LineMetrics& m = atlas->Metrics();
    return {static_cast<float>(m.ascent), static_cast<float>(m.descent), static_cast<float>(m.lineHeight)};
}

bool AtlasGlyphSource::Glyph(FontId font, char32_t codepoint, GlyphInfo& out) {
    out = {};
    GlyphAtlas* atlas = AtlasOf(font);
    if (!atlas) return false;
    const GlyphAtlas::Glyph& g = atlas->Get(codepoint);
    // Set before the presence test, so a caller gets the advance even when the result is false.
    out.advance = static_cast<float>(g.advance);
    if (!g.present) return false;
    out.visible = g.inPage;
    out.x0 = static_cast<float>(g.bearingX);
    out.x1 = static_cast<float>(g.bearingX + g.width);
    out.y1 = static_cast<float>(g.bearingY);
    // y grows upwards from the baseline: bearingY 10 and height 12 give y1 = 10 and y0 = -2.
    out.y0 = static_cast<float>(g.bearingY - g.height);
    if (g.inPage) {
        const Vector4 uv = atlas->Uv(g);
        out.u0 = uv.x;
        out.v0 = uv.y;
        out.u1 = uv.z;
        out.v1 = uv.w;
    }
    return true;
}

float AtlasGlyphSource::Kerning(FontId font, char32_t left, char32_t right) {
    GlyphAtlas* atlas = AtlasOf(font);
    return atlas ? static_cast<float>(atlas->Kerning(left, right)) : 0.0f;
}

std::shared_ptr<Texture> AtlasGlyphSource::Atlas(FontId font) {
    GlyphAtlas* atlas = AtlasOf(font);
    return atlas ? atlas->Page() : nullptr;
}

uint64_t AtlasGlyphSource::Generation() const {
    Revalidate();
    // The drop count sits in the upper 32 bits, so the value still changes when new atlases start
    // counting from low generations again.
    uint64_t g = dropped_ << 32;
    for (const Face& f : faces_) g += f.atlas->Generation();
    return g;
}

}  // namespace engine
