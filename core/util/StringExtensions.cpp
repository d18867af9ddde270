#include "core/util/StringExtensions.h"

#include <utility>

namespace {
StringExtensions::Localizer& Current() {
    static StringExtensions::Localizer localizer;
    return localizer;
}
}  // namespace

std::string StringExtensions::Localize(const std::string& key) {
    const Localizer& l = Current();
    return l ? l(key) : key;
}

void StringExtensions::SetLocalizer(Localizer localizer) { Current() = std::move(localizer); }
