/*
 * Finds the service afresh on each call and keeps no pointer to it between calls.
 */
#include "core/util/StringExtensions.h"

#include "core/util/ILocalization.h"

namespace tilehop {

std::string StringExtensions::Localize(const std::string& key) {
    const ILocalization* localization = ILocalization::Find();
    return localization != nullptr ? localization->Localize(key) : key;
}

}  // namespace tilehop
