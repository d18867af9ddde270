// Feeds arbitrary bytes to the spline file reader, as the level-file store hands its text on:
// the container is opened first when the bytes are one, then the text goes to the reader with
// its limits. A description it gives must write and read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/save/FileManager.h"
#include "engine/core/Log.h"
#include "gameplay/level/GameSplineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> text = FileManager::Load(std::span<const uint8_t>(data, size), raw);
    if (!text) return 0;
    std::string error;
    std::shared_ptr<GameSplineData> description = GameSplineFile::Read(*text, error);
    if (!description) return 0;
    const std::string written = GameSplineFile::Write(*description);
    std::shared_ptr<GameSplineData> again = GameSplineFile::Read(written, error);
    if (!again || GameSplineFile::Write(*again) != written) std::abort();
    return 0;
}
