#pragma once
// A camera's bloom as the quality switches see it: ShaderQuality turns it on and off.
#include "engine/scene/Component.h"

namespace tilehop {

class IBloomSwitch : public engine::Component {
  public:
    virtual void SetBloomEnabled(bool enableBloom) = 0;
};

}  // namespace tilehop
