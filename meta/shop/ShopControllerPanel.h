#pragma once
// The panel "Shop Controller Panel": the empty shop the not-enough-diamonds message leads to.
// It offers nothing; the player leaves it through the panel history.
#include "core/gui/GiuPanel.h"

namespace tilehop {

class ShopControllerPanel : public GiuPanel {
    ENGINE_COMPONENT(ShopControllerPanel)

  public:
    static constexpr const char* kId = "Shop Controller Panel";
};

}  // namespace tilehop
