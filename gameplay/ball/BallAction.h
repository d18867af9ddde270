#pragma once
// One move of the ball lives with the shared model (the character sounds read it).
#include "core/model/BallAction.h"
