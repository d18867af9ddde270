/*
 * Turns single characters of one font file, at one pixel size, into 8-bit coverage bitmaps cropped
 * to their ink. Open takes one SDL2_ttf initialisation and one font handle and the destructor
 * gives both back, so the other methods use font_ without checking it. Render goes from metrics to
 * a white glyph surface, converts that to a known pixel layout and copies the alpha out. The
 * bearings it reports place the cropped box relative to the pen and the baseline.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/TtfGlyphRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/sdl/TextRenderer.h"

namespace engine {

namespace {

TTF_Font* AsFont(void* f) { return static_cast<TTF_Font*>(f); }

}  // namespace

std::unique_ptr<TtfGlyphRasterizer> TtfGlyphRasterizer::Open(const std::string& path, int pixelSize) {
    // Keyed by path alone: a file that fails at 16 and again at 32 pixels is logged once.
    static std::set<std::string> reported;
    auto fail = [&](const std::string& why) -> std::unique_ptr<TtfGlyphRasterizer> {
        if (reported.insert(path).second) Log::Error("TtfGlyphRasterizer: " + why);
        return nullptr;
    };
    if (path.empty()) return fail("no font found (set TILEHOP_FONT or install fonts-wqy-microhei)");
    if (TTF_Init() != 0) return fail(std::string("TTF_Init failed: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Balances the TTF_Init above, as no object exists yet whose destructor would do it.
        TTF_Quit();
        return fail("cannot open font " + path + ": " + TTF_GetError());
    }
    TTF_SetFontKerning(font, 1);
    std::unique_ptr<TtfGlyphRasterizer> source(new TtfGlyphRasterizer());
    source->font_ = font;
    source->metrics_.ascent = TTF_FontAscent(font);
    source->metrics_.descent = std::max(0, -TTF_FontDescent(font));
    // Keeps successive lines from overlapping: ascent 20 and descent 5 with a line skip of 23 give
    // 25.
    source->metrics_.lineHeight = std::max(TTF_FontLineSkip(font), source->metrics_.ascent + source->metrics_.descent);
    return source;
}

std::unique_ptr<GlyphRasterizer> TtfGlyphRasterizer::ForFont(const Font& font, int pixelSize) {
    return Open(font.File().empty() ? TextRenderer::FindFontPath() : font.File(), pixelSize);
}

TtfGlyphRasterizer::~TtfGlyphRasterizer() {
    if (font_) {
        TTF_CloseFont(AsFont(font_));
        TTF_Quit();  // SDL2_ttf counts its initialisations
    }
}

bool TtfGlyphRasterizer::HasGlyph(char32_t cp) const { return TTF_GlyphIsProvided32(AsFont(font_), cp) != 0; }

bool TtfGlyphRasterizer::Render(char32_t cp, GlyphBitmap& out) {
    out.coverage.clear();
    out.width = out.height = out.bearingX = out.bearingY = out.advance = 0;
    TTF_Font* font = AsFont(font_);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    out.advance = advance;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!surface) return true;  // nothing to draw (a space)
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    // A failed conversion still counts as success, with the advance set and an empty bitmap.
    if (!argb) return true;
    // Crop to the ink. The pen sits at the surface's left edge, moved right by a negative
    // left bearing, and the baseline `ascent` rows below its top.
    auto alpha = [&](int x, int y) {
        // Rows are stepped in bytes by pitch, which may exceed width × 4.
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    // The box starts inside out, so x1 still being -1 after the scan means no pixel had any alpha.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // With minx = -2 the pen lies 2 columns into the surface, so ink at column 0 gives -2;
        // with minx = 3 ink at column 3 gives 3.
        out.bearingX = x0 - std::max(0, -minx);
        // Height of the top ink row above the baseline: ascent 20 and first ink row 6 give 14.
        out.bearingY = TTF_FontAscent(font) - y0;
        out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                    alpha(x0 + x, y0 + y);
    }
    SDL_FreeSurface(argb);
    return true;
}

int TtfGlyphRasterizer::Kerning(char32_t left, char32_t right) const {
    return TTF_GetFontKerningSizeGlyphs32(AsFont(font_), left, right);
}

}  // namespace engine
#endif
