// Feeds arbitrary bytes to the daily track document's reader, through the level-file store
// (container or plain text) as the game reads the day's file. A document that reads must
// write, read back and write again to the same text, and each of its segments must take the
// preparation for joining (trim, bounds, the shift against the warm-up).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LevelFileInput.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/generation/EndlessController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    fuzzinput::QuietConsole();

    std::optional<std::string> text = fuzzinput::LoadLevelFile(data, size);
    if (!text) return 0;
    std::shared_ptr<DailyChallengeSaveData> document = DailyChallengeSaveData::Deserialize(*text);
    if (!document) return 0;

    std::optional<std::string> stored = DailyChallengeSaveData::Serialize(*document);
    if (!stored) return 0;  // a text that is not valid UTF-8 cannot be written back
    std::shared_ptr<DailyChallengeSaveData> again = DailyChallengeSaveData::Deserialize(*stored);
    if (!again) std::abort();
    std::optional<std::string> stored2 = DailyChallengeSaveData::Serialize(*again);
    if (!stored2 || *stored2 != *stored) std::abort();

    // What the segment generator does with each segment before it joins it.
    std::shared_ptr<LevelData> warmup = EndlessController::CreateWarmup(EndlessController::kWarmupLength);
    for (const std::shared_ptr<LevelData>& segment : document->segments) {
        if (!segment) continue;
        segment->Prepare();
        if (!segment->tiles) continue;
        segment->tiles->Trim();
        segment->tiles->RecalculateBoundsOnDelete();
        (void)segment->tiles->GetLeftMost();
        (void)segment->tiles->GetRightMost();
        (void)warmup->CalculateShiftOnY(*segment);
    }
    return 0;
}
