#pragma once
// Which Chinese the device's language names. This platform reports no device language, so the
// answer is Unknown; the classification itself takes any language tag.
#include <string>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class ChineseLanguageType { Unknown = 0, Traditional = 1, Simplified = 2 };

ENGINE_ENUM_NAMES(ChineseLanguageType, {"Unknown", 0}, {"Traditional", 1}, {"Simplified", 2})

class LanguageChecker {
  public:
    // The device's language tag: "" here.
    static std::string GetCurrentLanguage() { return {}; }
    static ChineseLanguageType GetChineseLanguageType() { return Classify(GetCurrentLanguage()); }
    // "Hant" → Traditional, "Hans" → Simplified, then "zh-HK", "zh-TW", "zh-MO" → Traditional and
    // "zh-CN" → Simplified (all as parts of the tag); anything else Unknown.
    static ChineseLanguageType Classify(std::string_view tag);
};

}  // namespace tilehop
