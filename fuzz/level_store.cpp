// Feeds arbitrary bytes to the level-file store's reader (container, older form, plain-text
// fallback) and what it reads to the level JSON reader. A level that reads must also write,
// store and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "LevelFileInput.h"
#include "core/save/FileManager.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    fuzzinput::QuietConsole();

    (void)FileManager::Decompress(std::span<const uint8_t>(data, size));
    std::optional<std::string> text = fuzzinput::LoadLevelFile(data, size);
    if (!text) return 0;

    std::shared_ptr<LevelData> level = SerializedLevelDataManager::Deserialize(*text);
    if (!level) return 0;
    level->Prepare();

    const std::string stored = SerializedLevelDataManager::SerializeFormatted(*level);
    std::optional<std::vector<uint8_t>> container = FileManager::Compress(stored);
    if (!container) return 0;  // above the store's size limit
    std::optional<std::string> again = FileManager::Load(*container, std::nullopt);
    if (!again || *again != stored) std::abort();
    if (!SerializedLevelDataManager::Deserialize(*again)) std::abort();
    return 0;
}
