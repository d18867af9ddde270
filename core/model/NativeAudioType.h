#pragma once
// The kinds of sound pool, and of volume change announced by the save manager.
#include <cstdint>

namespace tilehop {

enum class NativeAudioType : int32_t {
    Music = 0,
    Sound = 1,
    Voice = 2,
    Master = 3,
};

}  // namespace tilehop
