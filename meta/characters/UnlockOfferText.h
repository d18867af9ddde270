#pragma once
// The information popups' line on how a locked item is had: by a video, for a coin price, or
// the content-error warning of an item every player should own already (followed by
// errorMark); empty for any other condition.
#include <string>

#include "core/model/UnlockType.h"

namespace tilehop {

std::string UnlockOfferText(UnlockType type, int price, const std::string& errorMark);

}  // namespace tilehop
