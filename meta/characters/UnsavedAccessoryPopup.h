#pragma once
// A popup of the accessory panel with no behaviour of its own.
#include "core/gui/GiuPanel.h"

namespace tilehop {

class UnsavedAccessoryPopup : public GiuPanel {
    ENGINE_COMPONENT(UnsavedAccessoryPopup)
};

}  // namespace tilehop
