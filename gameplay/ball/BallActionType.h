#pragma once
// The kinds of ball move live with the shared model (the character sounds read them).
#include "core/model/BallActionType.h"
