#pragma once
// Marks the objects of the character display pool (the display preloader implements it):
// scene sound emitters on such an object or below it stay silent.
#include "engine/scene/Component.h"

namespace tilehop {

class IDisplayPreloader : public engine::Component {};

}  // namespace tilehop
