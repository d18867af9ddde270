/*
 * Sorts a language tag with plain, case-sensitive substring tests, of which the first match
 * decides.
 */
#include "meta/options/LanguageChecker.h"

namespace tilehop {

ChineseLanguageType LanguageChecker::Classify(std::string_view tag) {
    auto has = [tag](std::string_view part) { return tag.find(part) != std::string_view::npos; };
    // Scripts are tested before regions: "zh-Hans-HK" is Simplified, while "zh-HK" is Traditional.
    if (has("Hant")) return ChineseLanguageType::Traditional;
    if (has("Hans")) return ChineseLanguageType::Simplified;
    if (has("zh-HK") || has("zh-TW") || has("zh-MO")) return ChineseLanguageType::Traditional;
    if (has("zh-CN")) return ChineseLanguageType::Simplified;
    return ChineseLanguageType::Unknown;
}

}  // namespace tilehop
