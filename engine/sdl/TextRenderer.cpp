#if TILEHOP_HAS_WINDOW
#include "engine/sdl/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/sdl/GlFunctions.h"
#include "engine/sdl/GlRenderer.h"

namespace engine {

namespace {

constexpr int64_t kEvictAfterFlushes = 300;
constexpr int kMinSize = 4;
constexpr int kMaxSize = 512;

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

TextRenderer::TextRenderer(const GlFunctions& gl, GlRenderer& renderer) : gl_(gl), renderer_(renderer) {
    queue_.reserve(64);
}

TextRenderer::~TextRenderer() {
    for (auto& [key, c] : cache_) gl_.DeleteTextures(1, &c.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    if (ttfStarted_) TTF_Quit();
}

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
    for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    fonts_.clear();
    for (auto& [key, c] : cache_) gl_.DeleteTextures(1, &c.texture);
    cache_.clear();
    fontPath_ = std::move(path);
    fontSearched_ = true;
    fontErrorLogged_ = false;
}

const std::string& TextRenderer::FontPath() {
    if (!fontSearched_) {
        fontSearched_ = true;
        fontPath_ = FindFontPath();
    }
    return fontPath_;
}

bool TextRenderer::HasFont() { return FontFor(16) != nullptr; }

void* TextRenderer::FontFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    const std::string& path = FontPath();
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (!fontErrorLogged_) Log::Error(std::string("TextRenderer: TTF_Init failed: ") + TTF_GetError());
            fontErrorLogged_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    if (path.empty()) {
        if (!fontErrorLogged_)
            Log::Error("TextRenderer: no font found (set TILEHOP_FONT or install fonts-wqy-microhei)");
        fontErrorLogged_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!fontErrorLogged_) Log::Error("TextRenderer: cannot open font " + path + ": " + TTF_GetError());
        fontErrorLogged_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

Vector2 TextRenderer::Measure(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return {};
    auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
    if (!font) return {};
    key_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, key_.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool TextRenderer::Covers(std::string_view utf8) {
    auto* font = static_cast<TTF_Font*>(FontFor(16));
    if (!font) return false;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > utf8.size()) return false;
        uint32_t cp = len == 1 ? b : (b & (0xFFu >> (len + 1)));
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 0x2) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        i += static_cast<size_t>(len);
        if (cp == '\n' || cp == '\r' || cp == '\t' || cp == ' ') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

void TextRenderer::DrawText(std::string_view utf8, Vector2 position, int pixelSize, const Color& color, Vector2 pivot) {
    if (utf8.empty()) return;
    if (queued_ == queue_.size()) queue_.emplace_back();
    Queued& q = queue_[queued_++];
    q.text.assign(utf8);  // reuses the slot's storage
    q.position = position;
    q.size = std::clamp(pixelSize, kMinSize, kMaxSize);
    q.color = color;
    q.pivot = pivot;
}

const TextRenderer::Cached* TextRenderer::Rasterise(std::string_view utf8, int pixelSize) {
    key_.clear();
    key_.append(std::to_string(pixelSize));
    key_.push_back('\x1f');
    key_.append(utf8);
    if (auto it = cache_.find(key_); it != cache_.end()) {
        it->second.lastUsed = flushes_;
        return &it->second;
    }
    auto* font = static_cast<TTF_Font*>(FontFor(pixelSize));
    if (!font) return nullptr;
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(std::string("TextRenderer: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    // RGBA bytes in memory order for GL_RGBA / GL_UNSIGNED_BYTE.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        Log::Error(std::string("TextRenderer: cannot convert text surface: ") + SDL_GetError());
        return nullptr;
    }
    Cached c;
    c.width = rgba->w;
    c.height = rgba->h;
    c.lastUsed = flushes_;
    gl_.GenTextures(1, &c.texture);
    gl_.BindTexture(GL_TEXTURE_2D, c.texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &cache_.emplace(key_, c).first->second;
}

void TextRenderer::Flush(int screenWidth, int screenHeight) {
    ++flushes_;
    for (size_t i = 0; i < queued_; ++i) {
        const Queued& q = queue_[i];
        const Cached* c = Rasterise(q.text, q.size);
        if (!c) continue;
        const float w = static_cast<float>(c->width), h = static_cast<float>(c->height);
        // Whole pixels keep the glyphs sharp.
        const float x = std::floor(q.position.x - q.pivot.x * w), y = std::floor(q.position.y - q.pivot.y * h);
        renderer_.DrawScreenQuad(c->texture, x, y, w, h, q.color, true, screenWidth, screenHeight);
    }
    queued_ = 0;
    if (flushes_ % 60 == 0) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (flushes_ - it->second.lastUsed > kEvictAfterFlushes) {
                gl_.DeleteTextures(1, &it->second.texture);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
#endif
