#pragma once
// What the initialisation scene asks of the layers above it: make sure the template registry
// exists (it is created from its resource on first use). Implemented by the application's
// start-up component on the initialisation scene and found there by InitScreen.
#include "engine/scene/Component.h"

namespace tilehop {

class IStartupServices : public engine::Component {
  public:
    // True when the template registry exists (now or after being created).
    virtual bool EnsureTemplateRegistry() = 0;
};

}  // namespace tilehop
