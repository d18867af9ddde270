#pragma once
// Application-wide signals of higher layers that the audio director plays from. Their owners
// raise them under their own names (the results screen's coin-doubled animation aliases
// coinDoubledAnimation).
#include "engine/core/Event.h"

namespace tilehop {

struct AudioSignals {
    // The results screen animates doubled coins.
    static inline engine::Event<> coinDoubledAnimation;
};

}  // namespace tilehop
