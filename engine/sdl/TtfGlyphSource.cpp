/*
 * Serves glyph quads and atlas textures to text layout, with one Face per font name and pixel
 * size. FindFont opens a face and returns its index in faces_ as the id; faces stay until
 * destruction, so an id remains valid. Glyph renders a character on its first request, packs it
 * into the face's pixel buffer in memory and caches the quad, and Flush later hands changed
 * buffers to their textures. When an atlas fills up, Restart replaces it and generation_ goes up,
 * which makes earlier quads and texture pointers of that face stale.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/TtfGlyphSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/sdl/TextRenderer.h"

namespace engine {

namespace {
constexpr int kMaxAtlas = 2048;
}

TtfGlyphSource::TtfGlyphSource() = default;

TtfGlyphSource::~TtfGlyphSource() {
    // Fonts are closed before TTF_Quit, because the library must still be running to free them.
    for (auto& f : faces_)
        if (f->font) TTF_CloseFont(static_cast<TTF_Font*>(f->font));
    if (ttfStarted_) TTF_Quit();
}

// Expects f.name and f.size to be set, as the texture's name is built from them. The glyph cache
// has to go with the pixels, since its texture coordinates describe the old packing.
void TtfGlyphSource::Restart(Face& f, int size) {
    f.atlasSize = size;
    f.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    // Transparent texels are white, not black, so filtering at a glyph's edge does not darken its
    // colour.
    for (size_t i = 0; i < f.pixels.size(); i += 4) f.pixels[i] = f.pixels[i + 1] = f.pixels[i + 2] = 255;
    f.atlas = std::make_shared<Texture>("GlyphAtlas " + f.name + " " + std::to_string(f.size), size, size);
    f.penX = f.penY = 1;
    f.rowHeight = 0;
    f.glyphs.clear();
    f.dirty = true;
}

FontId TtfGlyphSource::FindFont(std::string_view fontName, int pixelSize) {
    // Clamped before the lookup, so requests for 2 and 4 pixels share one face.
    pixelSize = std::clamp(pixelSize, 4, 512);
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->size == pixelSize && faces_[i]->name == fontName) return static_cast<FontId>(i);
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("TtfGlyphSource: TTF_Init failed: ") + TTF_GetError());
            return kNoFont;
        }
        ttfStarted_ = true;
    }
    std::string path;
    if (!fontName.empty()) {
        if (auto file = Resources::FindFile(std::string(fontName), {".ttf", ".ttc", ".otf"})) path = *file;
        // One flag serves all names, so a second missing name is not logged. The face is still
        // stored under the requested name, and later calls find it without searching for files
        // again.
        if (path.empty() && !warned_) {
            Log::Warning("TtfGlyphSource: no font file for '" + std::string(fontName) + "'; the default font is used");
            warned_ = true;
        }
    }
    if (path.empty()) path = TextRenderer::FindFontPath();
    if (path.empty()) return kNoFont;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("TtfGlyphSource: cannot open " + path + ": " + TTF_GetError());
        return kNoFont;
    }
    auto f = std::make_unique<Face>();
    f->name.assign(fontName);
    f->size = pixelSize;
    f->font = font;
    // SDL2_ttf gives the descent as a negative number; it is stored here with its sign turned.
    f->metrics = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                  static_cast<float>(TTF_FontLineSkip(font))};
    Restart(*f, pixelSize > 48 ? 1024 : 512);
    faces_.push_back(std::move(f));
    return static_cast<FontId>(faces_.size() - 1);
}

FontMetrics TtfGlyphSource::Metrics(FontId font) {
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return {};
    return faces_[static_cast<size_t>(font)]->metrics;
}

std::shared_ptr<Texture> TtfGlyphSource::Atlas(FontId font) {
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return nullptr;
    return faces_[static_cast<size_t>(font)]->atlas;
}

// Fills shelves from the low corner with a one-texel gap. In a 512 atlas a 20 × 30 glyph lands at
// (1, 1) and moves penX to 22; at penX 500 it would need 521, so a new shelf starts at penY 1 + 30
// + 1 = 32. On false, x and y are left untouched.
bool TtfGlyphSource::Pack(Face& f, int w, int h, int& x, int& y) {
    if (w + 2 > f.atlasSize || h + 2 > f.atlasSize) return false;
    if (f.penX + w + 1 > f.atlasSize) {
        f.penX = 1;
        f.penY += f.rowHeight + 1;
        f.rowHeight = 0;
    }
    if (f.penY + h + 1 > f.atlasSize) return false;
    x = f.penX;
    y = f.penY;
    f.penX += w + 1;
    f.rowHeight = std::max(f.rowHeight, h);
    return true;
}

bool TtfGlyphSource::Glyph(FontId font, char32_t cp, GlyphInfo& out) {
    out = GlyphInfo{};
    if (font < 0 || static_cast<size_t>(font) >= faces_.size()) return false;
    Face& f = *faces_[static_cast<size_t>(font)];
    if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) {
        out = it->second;
        return true;
    }
    auto* ttf = static_cast<TTF_Font*>(f.font);
    // The 16-bit glyph calls used here cannot take characters above 0xFFFF, so those are refused.
    // A tab passes even when the font lacks it, as it borrows the space's metrics: an advance of 7
    // becomes 28.
    if (cp > 0xFFFF || !TTF_GlyphIsProvided(ttf, static_cast<Uint16>(cp))) {
        if (cp != U'\t') return false;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics(ttf, static_cast<Uint16>(cp == U'\t' ? U' ' : cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return false;
    GlyphInfo g;
    g.advance = static_cast<float>(cp == U'\t' ? advance * 4 : advance);
    const bool blank = cp == U' ' || cp == U'\t' || cp == 0x3000 || maxx <= minx || maxy <= miny;
    if (!blank) {
        SDL_Surface* s = TTF_RenderGlyph_Blended(ttf, static_cast<Uint16>(cp), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (rgba) {
            int x = 0, y = 0;
            if (!Pack(f, rgba->w, rgba->h, x, y)) {
                // The atlas grows 512, 1024, 2048. At the limit a glyph that does not fit is
                // refused and not cached, and the glyphs already packed stay usable.
                if (f.atlasSize < kMaxAtlas) {
                    Restart(f, f.atlasSize * 2);
                    ++generation_;
                }
                if (!Pack(f, rgba->w, rgba->h, x, y)) {
                    SDL_FreeSurface(rgba);
                    return false;
                }
            }
            // Surface rows run from the top; atlas rows from the bottom.
            const int size = f.atlasSize;
            // Turns the picture upside down: with y = 10 and 3 rows, row 0 goes to atlas row 12
            // and row 2 to row 10. Whole rows can be copied because ABGR8888 lies in memory as R,
            // G, B, A on little-endian machines.
            for (int row = 0; row < rgba->h; ++row) {
                const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
                const int dy = y + (rgba->h - 1 - row);
                uint8_t* dst = f.pixels.data() + (static_cast<size_t>(dy) * size + static_cast<size_t>(x)) * 4;
                std::memcpy(dst, src, static_cast<size_t>(rgba->w) * 4);
            }
            const float ascent = static_cast<float>(TTF_FontAscent(ttf));
            // The quad spans the whole surface, not the ink, so its top is the ascent: ascent 20
            // and height 26 give y from -6 to 20 around the baseline.
            g.x0 = 0.0f;
            g.x1 = static_cast<float>(rgba->w);
            g.y1 = ascent;
            g.y0 = ascent - static_cast<float>(rgba->h);
            g.u0 = static_cast<float>(x) / size;
            g.u1 = static_cast<float>(x + rgba->w) / size;
            g.v0 = static_cast<float>(y) / size;
            g.v1 = static_cast<float>(y + rgba->h) / size;
            g.visible = true;
            f.dirty = true;
            SDL_FreeSurface(rgba);
        }
    }
    // Blank characters are stored too, so their advance is not measured again.
    f.glyphs.emplace(cp, g);
    out = g;
    return true;
}

void TtfGlyphSource::Flush() {
    for (auto& f : faces_) {
        if (!f->dirty) continue;
        // Hands over the whole buffer once, however many glyphs were added since the last call.
        f->atlas->SetPixels32(f->pixels);
        f->dirty = false;
    }
}

}  // namespace engine
#endif
