#if TILEHOP_HAS_WINDOW
#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/text/FontAtlases.h"

namespace engine {

namespace {

constexpr int64_t kEvictAfterFlushes = 300;

const char* const kStandardFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

TextRenderer::TextRenderer(const GlFunctions&, GlRenderer& renderer) : renderer_(renderer) { queue_.reserve(64); }

TextRenderer::~TextRenderer() = default;

std::string TextRenderer::FindFontPath() {
    if (const char* env = std::getenv("TILEHOP_FONT"); env && *env) {
        if (IsFile(env)) return env;
        Log::Warning(std::string("TextRenderer: TILEHOP_FONT names no font file: ") + env);
    }
    for (const char* p : kStandardFonts)
        if (IsFile(p)) return p;
    return {};
}

void TextRenderer::SetFontPath(std::string path) {
    queue_.clear();
    cache_.clear();
    font_ = std::make_shared<Font>("Window", std::move(path));
}

const std::shared_ptr<Font>& TextRenderer::GetFont() {
    if (!font_) font_ = std::make_shared<Font>("Window", FindFontPath());
    return font_;
}

const std::string& TextRenderer::FontPath() { return GetFont()->File(); }

bool TextRenderer::HasFont() { return FontAtlases::Get(GetFont(), 16).HasSource(); }

Vector2 TextRenderer::Measure(std::string_view utf8, int pixelSize) {
    GlyphAtlas& atlas = FontAtlases::Get(GetFont(), pixelSize);
    if (!atlas.HasSource()) return {};
    return atlas.Measure(utf8);
}

bool TextRenderer::Covers(std::string_view utf8) { return FontAtlases::Get(GetFont(), 16).Covers(utf8); }

void TextRenderer::DrawText(std::string_view utf8, Vector2 position, int pixelSize, const Color& color, Vector2 pivot) {
    if (utf8.empty()) return;
    pixelSize = std::clamp(pixelSize, FontAtlases::kMinSize, FontAtlases::kMaxSize);
    key_.clear();
    key_.append(std::to_string(pixelSize));
    key_.push_back('\x1f');
    key_.append(utf8);
    auto it = cache_.find(key_);
    if (it == cache_.end()) it = cache_.emplace(key_, Entry{}).first;
    Entry& e = it->second;
    e.size = pixelSize;
    e.lastUsed = flushes_;
    e.layout.Update(utf8, FontAtlases::Get(GetFont(), pixelSize));
    queue_.push_back({&e, position, color, pivot});
}

void TextRenderer::Flush(int screenWidth, int screenHeight) {
    ++flushes_;
    // A text laid out earlier this frame may have seen the page grow since: bring every
    // layout up to date first (this adds no glyphs), then collect the quads.
    for (const Queued& q : queue_)
        q.entry->layout.Update(q.entry->layout.Text(), FontAtlases::Get(GetFont(), q.entry->size));
    for (const Queued& q : queue_) {
        const GlyphLayout& layout = q.entry->layout;
        const Vector2 box = layout.Size();
        // Whole pixels keep the glyphs sharp; the layout's origin is the box's top left.
        const float x = std::floor(q.position.x - q.pivot.x * box.x);
        const float top = std::floor(q.position.y - q.pivot.y * box.y) + box.y;
        for (const TexturedQuad& quad : layout.Quads()) batch_.Add(layout.Page(), quad, q.color, x, top);
    }
    renderer_.DrawQuadBatch(batch_, screenWidth, screenHeight);
    renderer_.Stats().textDraws += static_cast<int>(queue_.size());
    batch_.Clear();
    queue_.clear();
    if (flushes_ % 60 == 0) {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = flushes_ - it->second.lastUsed > kEvictAfterFlushes ? cache_.erase(it) : std::next(it);
    }
}

}  // namespace engine
#endif
