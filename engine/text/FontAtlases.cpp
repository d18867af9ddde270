/*
 * Keeps a process-wide map of atlases keyed by font address and clamped size, which Get fills
 * through the installed factory or the fixed rasteriser. Clear destroys the atlases, so a
 * reference from Get lasts only until then; holders compare Epoch to notice.
 */
#include "engine/text/FontAtlases.h"

#include <algorithm>

#include "engine/text/FixedGlyphRasterizer.h"

namespace engine {

std::map<std::pair<const Font*, int>, FontAtlases::Entry>& FontAtlases::Atlases() {
    static std::map<std::pair<const Font*, int>, Entry> atlases;
    return atlases;
}

FontAtlases::RasterizerFactory& FontAtlases::Factory() {
    static RasterizerFactory factory;
    return factory;
}

GlyphAtlas& FontAtlases::Get(const std::shared_ptr<Font>& font, int pixelSize) {
    const std::shared_ptr<Font>& f = font ? font : Font::Default();
    // Clamped before the key is made, so sizes 600 and 512 share one atlas.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto& atlases = Atlases();
    const auto key = std::make_pair(f.get(), pixelSize);
    if (auto it = atlases.find(key); it != atlases.end()) return *it->second.atlas;
    std::unique_ptr<GlyphRasterizer> source =
        Factory() ? Factory()(*f, pixelSize) : std::make_unique<FixedGlyphRasterizer>(pixelSize);
    // The entry owns the font, so its address cannot be reused by another font while it serves as
    // a key.
    Entry entry{f, std::make_unique<GlyphAtlas>(std::move(source), pixelSize, f->Name())};
    return *atlases.emplace(key, std::move(entry)).first->second.atlas;
}

void FontAtlases::SetRasterizerFactory(RasterizerFactory factory) {
    Factory() = std::move(factory);
    // Existing atlases keep the rasteriser they were built with, so they have to go.
    Clear();
}

bool FontAtlases::HasRasterizerFactory() { return static_cast<bool>(Factory()); }

void FontAtlases::Clear() {
    Atlases().clear();
    ++epoch_;
}

uint64_t FontAtlases::Epoch() { return epoch_; }

size_t FontAtlases::Count() { return Atlases().size(); }

}  // namespace engine
