#pragma once
// The initialisation scene's services from the layers above core: the template registry
// (created from its resource on first use).
#include "core/boot/IStartupServices.h"

namespace tilehop {

class StartupServices : public IStartupServices {
    ENGINE_COMPONENT(StartupServices)
  public:
    bool EnsureTemplateRegistry() override;
};

}  // namespace tilehop
