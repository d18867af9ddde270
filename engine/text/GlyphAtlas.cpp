/*
 * Caches glyph records and packs their bitmaps into one growing texture page. A miss in Get runs
 * Make, which renders into the scratch bitmap; Place then copies it to the spot Reserve finds, and
 * Reserve calls Grow when nothing fits. Records hold pixel positions, which survive growth, while
 * earlier Uv results do not. Records live in a vector, so a reference from Get is good only until
 * a later Get adds a glyph.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FixedGlyphRasterizer.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Incremented before use, so the first atlas gets 1 and no atlas has the 0 that a fresh
// GlyphLayout starts with.
uint64_t nextSerial = 0;
}

GlyphAtlas::GlyphAtlas(std::unique_ptr<GlyphRasterizer> source, int pixelSize, std::string name)
    : source_(std::move(source)), pixelSize_(pixelSize), name_(std::move(name)), serial_(++nextSerial) {
    metrics_ = source_ ? source_->Metrics() : FixedGlyphRasterizer(pixelSize).Metrics();
    page_ =
        std::make_shared<Texture>(name_ + " " + std::to_string(pixelSize) + "px", kInitialPageSize, kInitialPageSize);
    page_->SetPixels32(std::vector<uint8_t>(static_cast<size_t>(kInitialPageSize) * kInitialPageSize * 4, 0));
    ascii_.fill(-1);
    glyphs_.reserve(128);
    // Row 0 stays empty, as does column 0 because shelves start at x = 1. With the extra pixel
    // Place asks for, every glyph keeps a transparent border, so filtered sampling does not pick
    // up a neighbour.
    top_ = 1;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t cp) {
    // ASCII goes through a direct table where -1 means not made yet; other characters use the hash
    // map.
    if (cp < 128) {
        if (ascii_[cp] >= 0) return glyphs_[static_cast<size_t>(ascii_[cp])];
    } else if (auto it = index_.find(cp); it != index_.end()) {
        return glyphs_[it->second];
    }
    const Glyph made = Make(cp);  // may add '?' or ' ' first
    glyphs_.push_back(made);
    // Taken only after Make returns, since Make may itself append: a tab as the first glyph puts
    // the space at 0 and the tab at 1.
    const auto at = static_cast<uint32_t>(glyphs_.size() - 1);
    if (cp < 128)
        ascii_[cp] = static_cast<int32_t>(at);
    else
        index_.emplace(cp, at);
    return glyphs_.back();
}

GlyphAtlas::Glyph GlyphAtlas::Make(char32_t cp) {
    if (cp == '\t') {
        // A copy, so that widening the tab leaves the cached space alone: a space of 8 gives a tab
        // of 32.
        Glyph tab = Get(' ');
        tab.advance *= 4;
        tab.inPage = false;
        return tab;
    }
    if (cp < 0x20 || cp == 0x7F) return {};
    // A missing character copies the record of '?' and so shares its pixels in the page. '?'
    // itself must yield an empty glyph here, or the fallback would recurse without end.
    if (!source_ || !source_->HasGlyph(cp) || !source_->Render(cp, scratch_)) return cp == '?' ? Glyph{} : Get('?');
    Glyph g;
    g.present = true;
    g.advance = scratch_.advance;
    g.bearingX = scratch_.bearingX;
    g.bearingY = scratch_.bearingY;
    g.width = scratch_.width;
    g.height = scratch_.height;
    // Place reads width × height bytes, so a shorter coverage buffer must not reach it. Such a
    // glyph keeps its advance but is not drawn.
    if (g.width > 0 && g.height > 0 &&
        scratch_.coverage.size() >= static_cast<size_t>(g.width) * static_cast<size_t>(g.height))
        g.inPage = Place(scratch_, g);
    return g;
}

bool GlyphAtlas::Place(const GlyphBitmap& bitmap, Glyph& g) {
    int x = 0, y = 0;
    if (!Reserve(bitmap.width + 1, bitmap.height + 1, x, y)) {
        if (!fullLogged_)
            Log::Error("GlyphAtlas: the page of '" + page_->Name() + "' is full; further new glyphs are not drawn");
        fullLogged_ = true;
        return false;
    }
    g.pageX = x;
    g.pageY = y;
    // Read after Reserve, which may have grown the page and changed its row length.
    const size_t width = static_cast<size_t>(page_->Width());
    std::vector<uint8_t>& px = page_->MutablePixels32();
    for (int r = 0; r < bitmap.height; ++r) {
        const uint8_t* src = bitmap.coverage.data() + static_cast<size_t>(r) * static_cast<size_t>(bitmap.width);
        // Bitmap rows run from the top and page rows from the bottom, so the order flips: with
        // height 10 at y = 1, source row 0 lands in page row 10 and row 9 in page row 1.
        uint8_t* dst =
            px.data() + (static_cast<size_t>(y + bitmap.height - 1 - r) * width + static_cast<size_t>(x)) * 4;
        for (int c = 0; c < bitmap.width; ++c, dst += 4) {
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = src[c];
        }
    }
    return true;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    // Positions start at 1, so 4095 is the largest size that can fit. Refusing here avoids growing
    // the page to its limit for a glyph that could not be placed anyway.
    if (w > kMaxPageSize - 1 || h > kMaxPageSize - 1) return false;
    for (;;) {
        const int pageW = page_->Width(), pageH = page_->Height();
        // A shelf of height 20 takes heights 15 to 20. After the page widens, older shelves gain
        // room at their right end and are found again here.
        for (Shelf& s : shelves_) {
            // Shelves take glyphs of at least three quarters of their height, to waste little.
            if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= pageW) {
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        if (top_ + h <= pageH && 1 + w <= pageW) {
            // The first glyph fixes the height of its shelf for good.
            shelves_.push_back({top_, h, 1 + w});
            x = 1;
            y = top_;
            top_ += h;
            return true;
        }
        if (!Grow()) return false;
    }
}

// Doubles the height when the page is square and the width otherwise: 256 × 256, 256 × 512, 512 ×
// 512 and so on. Returns false once both sides are at the maximum, which ends the loop in Reserve.
bool GlyphAtlas::Grow() {
    const int oldW = page_->Width(), oldH = page_->Height();
    int newW = oldW, newH = oldH;
    if (oldH <= oldW && oldH < kMaxPageSize)
        newH *= 2;
    else if (oldW < kMaxPageSize)
        newW *= 2;
    else
        return false;
    std::vector<uint8_t> grown(static_cast<size_t>(newW) * static_cast<size_t>(newH) * 4, 0);
    const std::vector<uint8_t>& old = page_->Pixels32();
    // Copied row by row because the row length may change. New space appears to the right or
    // above, so each glyph keeps its x and y. The copy must finish before Resize, as old may refer
    // to the page's own buffer.
    for (int row = 0; row < oldH; ++row)
        std::copy_n(old.data() + static_cast<size_t>(row) * static_cast<size_t>(oldW) * 4,
                    static_cast<size_t>(oldW) * 4,
                    grown.data() + static_cast<size_t>(row) * static_cast<size_t>(newW) * 4);
    page_->Resize(newW, newH);
    page_->SetPixels32(std::move(grown));
    ++generation_;
    return true;
}

int GlyphAtlas::Kerning(char32_t left, char32_t right) const { return source_ ? source_->Kerning(left, right) : 0; }

bool GlyphAtlas::HasGlyph(char32_t cp) const { return source_ && source_->HasGlyph(cp); }

// Malformed UTF-8 decodes to the replacement character and so counts as not covered. Empty text is
// covered whenever there is a source.
bool GlyphAtlas::Covers(std::string_view utf8) const {
    if (!source_) return false;
    size_t at = 0;
    char32_t cp;
    while (utf8::Next(utf8, at, cp)) {
        if (cp == '\n' || cp == '\r' || cp == '\t' || cp == ' ') continue;
        if (cp == utf8::kReplacement || !source_->HasGlyph(cp)) return false;
    }
    return true;
}

// Not const, because Get may rasterise new glyphs and grow the page. Trailing spaces count here,
// unlike in GlyphLayout, and a final "\n" adds a line: "a\n" is two lines high.
Vector2 GlyphAtlas::Measure(std::string_view utf8) {
    if (utf8.empty()) return {};
    int widest = 0, width = 0, lines = 1;
    char32_t prev = 0;
    size_t at = 0;
    char32_t cp;
    while (utf8::Next(utf8, at, cp)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0;
            prev = 0;
            ++lines;
            continue;
        }
        if (prev) width += Kerning(prev, cp);
        width += Get(cp).advance;
        prev = cp;
    }
    widest = std::max(widest, width);
    return {static_cast<float>(widest), static_cast<float>(lines * metrics_.lineHeight)};
}

// Divides by the current page size, so the result holds only while Generation() stays the same. A
// glyph 8 wide at x = 1 spans 1/256 to 9/256 on a page 256 wide.
Vector4 GlyphAtlas::Uv(const Glyph& g) const {
    const float w = static_cast<float>(page_->Width()), h = static_cast<float>(page_->Height());
    return {g.pageX / w, g.pageY / h, (g.pageX + g.width) / w, (g.pageY + g.height) / h};
}

}  // namespace engine
