#pragma once
// The beat listener interface lives with the shared model so that lower layers (audio) can
// listen to the beat clock too.
#include "core/model/IBeatListener.h"
