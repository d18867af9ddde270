#pragma once
// The kinds of sound pool, and of volume change announced by the save manager.
#include <cstdint>

enum class NativeAudioType : int32_t {
    Music = 0,
    Sound = 1,
    Voice = 2,
    Master = 3,
};
