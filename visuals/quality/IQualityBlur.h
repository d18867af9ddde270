#pragma once
// An image that can blur what is behind it (the curved list's raw image): QualityCheckBlur
// sets whether it blurs from the preset's showBlur.
#include "engine/scene/Component.h"

namespace tilehop {

class IQualityBlur : public engine::Component {
  public:
    virtual void SetNeedToBlur(bool needToBlur) = 0;
};

}  // namespace tilehop
