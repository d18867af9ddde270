// Feeds arbitrary bytes to the PNG reader. A decoded image must be consistent: its size within
// the cap and exactly width × height RGBA pixels; a failure must carry a reason and no pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A smaller cap than the game's keeps each input's memory and time low.
    constexpr int kCap = 1024;
    const engine::PngImage image = engine::PngReader::Decode(data, size, kCap);
    if (image.ok) {
        if (image.width < 1 || image.height < 1 || image.width > kCap || image.height > kCap) std::abort();
        if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) std::abort();
        if (!image.error.empty()) std::abort();
    } else if (image.error.empty() || !image.rgba.empty()) {
        std::abort();
    }
    return 0;
}
