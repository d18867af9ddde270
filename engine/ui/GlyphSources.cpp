/*
 * Hands text its glyphs from an installed source held by a raw, unowned pointer, or else from a
 * static one built on first use.
 */
#include "engine/ui/AtlasGlyphSource.h"
#include "engine/ui/GlyphSource.h"

namespace engine {

namespace {
AtlasGlyphSource& BuiltIn() {
    static AtlasGlyphSource source;
    return source;
}
}  // namespace

IGlyphSource& GlyphSources::Current() { return current_ ? *current_ : BuiltIn(); }

void GlyphSources::Set(IGlyphSource* source) {
    current_ = source;
    ++setCount_;
}

// The install count sits in the upper 32 bits, so swapping two sources with equal generations
// still changes the value.
uint64_t GlyphSources::LayoutGeneration() { return (setCount_ << 32) ^ Current().Generation(); }

}  // namespace engine
