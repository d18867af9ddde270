#pragma once
// Told by the front end that a sound it asked for with this object as parent has started; it
// may keep the source (weakly) to stop or pause it later.
#include <memory>

#include "engine/scene/Component.h"

namespace tilehop {

class NativeSoundSource;

class ISoundPlayedReceiver : public engine::Component {
  public:
    virtual void Played(std::weak_ptr<NativeSoundSource> source) = 0;
};

}  // namespace tilehop
