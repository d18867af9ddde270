// Feeds arbitrary bytes to the environment file's reader, through the level-file store
// (container or plain text) as the environment manager reads a level's file. A document that
// reads holds only finite numbers, writes and reads back to the same document, and its
// template paths go through the loader's path check.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LevelFileInput.h"
#include "gameplay/level/LevelEnvironmentData.h"
#include "visuals/environment/EnvironmentManager.h"

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    fuzzinput::QuietConsole();

    std::optional<std::string> text = fuzzinput::LoadLevelFile(data, size);
    if (!text) return 0;
    std::optional<LevelEnvironmentData> document = LevelEnvironmentData::Deserialize(*text);
    if (!document) return 0;

    if (document->environmentItemDataList) {
        for (const EnvironmentItemData& item : *document->environmentItemDataList) {
            const engine::Quaternion& r = item.rotation;
            if (!Finite(item.position) || !Finite(item.localScale) || !std::isfinite(item.scaleMultiplier) ||
                !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) {
                std::abort();
            }
            if (item.environmentType) (void)EnvironmentManager::IsResourcePath(*item.environmentType);
        }
    }

    // The compact text reads back to the same document (the stored, indented text joins ", "
    // inside strings, so only its second reading is stable).
    const std::string compact = LevelEnvironmentData::SerializeCompact(*document);
    std::optional<LevelEnvironmentData> again = LevelEnvironmentData::Deserialize(compact);
    if (!again || LevelEnvironmentData::SerializeCompact(*again) != compact) std::abort();
    const std::string stored = LevelEnvironmentData::Serialize(*document);
    if (stored.size() <= LevelEnvironmentData::kMaxTextBytes && !LevelEnvironmentData::Deserialize(stored))
        std::abort();
    return 0;
}
