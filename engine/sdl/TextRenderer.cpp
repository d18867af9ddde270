/*
 * Draws strings as textured glyph quads in two steps: drawing calls queue a text with its cached
 * layout, and a later flush turns one pass's queue into vertices and batches for the shared quad
 * renderer. Layouts are kept between frames under font name, size and text, so a repeated string
 * finds its entry again. Queue items point into that cache, so an entry must outlive the items
 * that use it. Flushing the overlay pass also advances the counter by which unused layouts age, so
 * it belongs once at the end of each frame.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Asset.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/UiGlRenderer.h"
#include "engine/text/FontAtlases.h"

namespace engine {

namespace {

// Measured in overlay flushes. As EndFrame sweeps only on every 60th, an unused layout goes 301 to
// 360 flushes after its last use.
constexpr int64_t kEvictAfterFlushes = 300;

// In order of preference: the first path that exists wins.
const char* const kStandardFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The error_code overload makes an unreadable path count as no file instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TextRenderer::TextRenderer(GlRenderer& renderer, UiGlRenderer& quads) : renderer_(renderer), quads_(quads) {
    for (std::vector<Queued>& q : queues_) q.reserve(64);
}

TextRenderer::~TextRenderer() = default;

// A usable TILEHOP_FONT beats the list; one that names no file is logged and the search goes on.
// Empty when nothing is found.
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
    // The queues go first because their items point into the cache cleared next. Text queued but
    // not yet flushed is dropped.
    for (std::vector<Queued>& q : queues_) q.clear();
    cache_.clear();
    font_ = std::make_shared<Font>("Window", std::move(path));
}

const std::shared_ptr<Font>& TextRenderer::GetFont() { return font_ ? font_ : Font::Default(); }

const std::shared_ptr<Font>& TextRenderer::GetFont(std::string_view fontName) {
    if (fontName.empty()) return GetFont();
    auto it = named_.find(fontName);
    if (it == named_.end()) {
        std::string key(fontName);
        std::shared_ptr<Font> font = AssetLibrary<Font>::Resolve(key);
        if (!font) Log::Error("TextRenderer: no font '" + key + "'; the standard font is used");
        // A failed lookup is stored as null too, so a missing font is resolved and logged only
        // once. The null is replaced at each return, so such names follow a later SetFontPath.
        it = named_.emplace(std::move(key), std::move(font)).first;
    }
    return it->second ? it->second : GetFont();
}

const std::string& TextRenderer::FontPath() {
    // The standard font has no file of its own: the rasterizer opens the system's.
    if (GetFont()->File().empty()) {
        // Kept in a member because the method returns a reference; the search runs again on each
        // call.
        standardPath_ = FindFontPath();
        return standardPath_;
    }
    return GetFont()->File();
}

bool TextRenderer::HasFont() { return FontAtlases::Get(GetFont(), 16).HasSource(); }

Vector2 TextRenderer::Measure(std::string_view utf8, int pixelSize) {
    GlyphAtlas& atlas = FontAtlases::Get(GetFont(), pixelSize);
    if (!atlas.HasSource()) return {};
    return atlas.Measure(utf8);
}

bool TextRenderer::Covers(std::string_view utf8) { return FontAtlases::Get(GetFont(), 16).Covers(utf8); }

void TextRenderer::DrawText(std::string_view utf8, Vector2 position, int pixelSize, const Color& color, Vector2 pivot,
                            std::string_view fontName, TextPass pass) {
    Queue(utf8, position, pixelSize, color, pivot, fontName, pass, 0.0f);
}

void TextRenderer::DrawLabel(std::string_view utf8, Vector2 position, float depth, int pixelSize, const Color& color,
                             std::string_view fontName) {
    // Labels are centred on their position and share the Scene queue with DrawText, so FlushLabels
    // draws and clips whatever waits there.
    Queue(utf8, position, pixelSize, color, {0.5f, 0.5f}, fontName, TextPass::Scene, depth);
}

void TextRenderer::Queue(std::string_view utf8, Vector2 position, int pixelSize, const Color& color, Vector2 pivot,
                         std::string_view fontName, TextPass pass, float depth) {
    if (utf8.empty()) return;
    // Clamped before the key is built, so all sizes beyond a limit share one entry.
    pixelSize = std::clamp(pixelSize, FontAtlases::kMinSize, FontAtlases::kMaxSize);
    const std::shared_ptr<Font>& font = GetFont(fontName);
    key_.clear();
    key_.append(fontName);
    // The separator keeps the parts apart: without it, size 12 with "34" and size 123 with "4"
    // would both end in "1234". Colour, pivot and position stay out of the key, as they don't
    // change the layout.
    key_.push_back('\x1f');
    key_.append(std::to_string(pixelSize));
    key_.push_back('\x1f');
    key_.append(utf8);
    auto it = cache_.find(key_);
    if (it == cache_.end()) it = cache_.emplace(key_, Entry{}).first;
    Entry& e = it->second;
    if (e.font != font) e.font = font;
    e.size = pixelSize;
    // Marks the entry as in use, which keeps it through the sweep that EndFrame may run before
    // this text is drawn.
    e.lastUsed = flushes_;
    e.layout.Update(utf8, FontAtlases::Get(font, pixelSize));
    queues_[static_cast<int>(pass)].push_back({&e, position, color, pivot, depth});
}

void TextRenderer::Flush(TextPass pass, int screenWidth, int screenHeight) {
    FlushQueue(pass, nullptr, false, screenWidth, screenHeight);
}

void TextRenderer::FlushLabels(const Rect& clip, bool depthTested, int screenWidth, int screenHeight) {
    FlushQueue(TextPass::Scene, &clip, depthTested, screenWidth, screenHeight);
}

void TextRenderer::FlushQueue(TextPass pass, const Rect* clip, bool depthTested, int screenWidth, int screenHeight) {
    std::vector<Queued>& queue = queues_[static_cast<int>(pass)];
    // Runs before the empty check, so frames without overlay text still age the cache.
    if (pass == TextPass::Overlay) EndFrame();  // the overlay is the frame's last pass
    if (queue.empty()) return;
    // A text laid out earlier this frame may have seen the page grow since: bring every
    // layout up to date first (this adds no glyphs), then collect the quads.
    for (const Queued& q : queue)
        q.entry->layout.Update(q.entry->layout.Text(), FontAtlases::Get(q.entry->font, q.entry->size));
    vertices_.clear();
    for (UiBatch& b : batches_) b.texture.reset();
    batches_.clear();
    depths_.clear();
    for (const Queued& q : queue) {
        const GlyphLayout& layout = q.entry->layout;
        const Vector2 box = layout.Size();
        // Whole pixels keep the glyphs sharp; the layout's origin is the box's top left.
        const float x = std::floor(q.position.x - q.pivot.x * box.x);
        // Y points up, so the box's height is added to get from its bottom to its top. With y 100,
        // pivot 0.5 and height 21, the bottom is floor(89.5) = 89 and the top 110.
        const float top = std::floor(q.position.y - q.pivot.y * box.y) + box.y;
        const uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
        // Skipped before a batch is opened, so no batch is left without vertices.
        if (layout.Quads().empty() || a == 0) continue;
        // Depth-tested labels: a run shares its depth too (one depth per draw).
        if (batches_.empty() || batches_.back().texture != layout.Page() ||
            (depthTested && depths_.back() != q.depth)) {
            UiBatch run;
            run.texture = layout.Page();
            run.firstVertex = static_cast<uint32_t>(vertices_.size());
            if (clip) {
                run.clipped = true;
                run.clip = *clip;
            }
            batches_.push_back(std::move(run));
            // One depth per batch, at the same index; the test above and DrawDepthTested rely on
            // both lists growing together.
            depths_.push_back(q.depth);
        }
        for (const TexturedQuad& quad : layout.Quads()) {
            const float x0 = quad.position.x + x, y0 = quad.position.y + top;
            const float x1 = quad.position.z + x, y1 = quad.position.w + top;
            const Vector4& uv = quad.uv;
            vertices_.push_back({x0, y0, uv.x, uv.y, r, g, b, a});
            vertices_.push_back({x0, y1, uv.x, uv.w, r, g, b, a});
            vertices_.push_back({x1, y1, uv.z, uv.w, r, g, b, a});
            vertices_.push_back({x1, y0, uv.z, uv.y, r, g, b, a});
        }
        // Recounted from the batch's start, so a text that joins extends it: 3 quads give 12
        // vertices, and 2 more make 20.
        batches_.back().vertexCount = static_cast<uint32_t>(vertices_.size()) - batches_.back().firstVertex;
    }
    RenderStats& stats = renderer_.Stats();
    stats.textDrawCalls += depthTested ? quads_.DrawDepthTested(vertices_, batches_, depths_, screenWidth, screenHeight)
                                       : quads_.Draw(vertices_, batches_, screenWidth, screenHeight);
    // Counts queued texts, including those skipped as empty or transparent, while textDrawCalls
    // adds what the quad renderer returns.
    stats.textDraws += static_cast<int>(queue.size());
    queue.clear();
}

void TextRenderer::EndFrame() {
    ++flushes_;
    if (flushes_ % 60 != 0) return;
    // erase returns the next entry, so the loop stays valid while removing. An entry last used at
    // flush 10 survives the sweep at 300 (age 290) and goes at 360 (age 350).
    for (auto it = cache_.begin(); it != cache_.end();)
        it = flushes_ - it->second.lastUsed > kEvictAfterFlushes ? cache_.erase(it) : std::next(it);
}

}  // namespace engine
#endif
