#pragma once
// The share button: the desktop has no share sheet, so the share text goes to the clipboard
// with a short toast, and, as on a phone where opening the share sheet is enough, 10 coins
// are added (not saved here: they reach storage with the next save of the in-game section).
#include <string>

#include "engine/scene/Component.h"

namespace tilehop {

class NativeShareScript : public engine::Component {
    ENGINE_COMPONENT(NativeShareScript)
  public:
    static constexpr int32_t kShareCoins = 10;
    static constexpr const char* kToastText = "Copied to the clipboard";

    // What is shared.
    static std::string ShareText();
    void Share();
};

}  // namespace tilehop
