/*
 * Produces glyph measurements by arithmetic from the pixel size alone. A font id is an index into
 * faces_, which only grows, so ids stay valid and the generation can stay constant.
 */
#include "engine/ui/HeadlessGlyphSource.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {
HeadlessGlyphSource& BuiltIn() {
    static HeadlessGlyphSource source;
    return source;
}
}  // namespace

IGlyphSource& GlyphSources::Current() { return current_ ? *current_ : BuiltIn(); }

void GlyphSources::Set(IGlyphSource* source) {
    current_ = source;
    ++setCount_;
}

uint64_t GlyphSources::LayoutGeneration() { return (setCount_ << 32) ^ Current().Generation(); }

float HeadlessGlyphSource::AdvanceFactor(char32_t cp) {
    // Control characters take no width, which makes Glyph return early with an empty, invisible
    // result.
    if (cp < 0x20 || cp == 0x7f) return 0.0f;
    return cp < 0x1100 ? 0.5f : 1.0f;
}

FontId HeadlessGlyphSource::FindFont(std::string_view fontName, int pixelSize) {
    // Clamping comes before the lookup, so sizes 0 and 1 share one face.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Looked up without building a key string (no allocation for a known font).
    for (size_t i = 0; i < faces_.size(); ++i) {
        // Any name is accepted: an unknown pair of name and size gets a new face below, and
        // kNoFont is not returned.
        if (faces_[i].size == pixelSize && faces_[i].name == fontName) return static_cast<FontId>(i);
    }
    Face f;
    f.name.assign(fontName);
    f.size = pixelSize;
    f.atlas = std::make_shared<Texture>("HeadlessGlyphs " + f.name + " " + std::to_string(pixelSize), 1, 1);
    faces_.push_back(std::move(f));
    return static_cast<FontId>(faces_.size() - 1);
}

FontMetrics HeadlessGlyphSource::Metrics(FontId font) {
    // Rejects kNoFont and other ids outside the list; the caller gets all-zero metrics.
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return {};
    const float s = static_cast<float>(faces_[static_cast<size_t>(font)].size);
    return {0.8f * s, 0.2f * s, 1.2f * s};
}

bool HeadlessGlyphSource::Glyph(FontId font, char32_t cp, GlyphInfo& out) {
    // Clears what the caller left in out, so the early returns below hand back no stale quad.
    out = GlyphInfo{};
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return false;
    const float s = static_cast<float>(faces_[static_cast<size_t>(font)].size);
    // At size 20, 'A' advances 10 and a CJK character 20; both boxes span y -4 to 16.
    out.advance = AdvanceFactor(cp) * s;
    if (out.advance <= 0.0f) return true;
    // Spaces keep their advance and quad but are flagged as nothing to draw.
    out.visible = cp != U' ' && cp != 0x3000 && cp != U'\t';
    out.x0 = 0.0f;
    out.x1 = out.advance;
    out.y0 = -0.2f * s;
    out.y1 = 0.8f * s;
    out.u0 = out.v0 = 0.0f;
    out.u1 = out.v1 = 1.0f;
    return true;
}

std::shared_ptr<Texture> HeadlessGlyphSource::Atlas(FontId font) {
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return nullptr;
    return faces_[static_cast<size_t>(font)].atlas;
}

}  // namespace engine
