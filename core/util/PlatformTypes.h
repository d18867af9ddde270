#pragma once
namespace tilehop {

// The platforms the code distinguishes.
enum class PlatformTypes : int {
    EDITOR = 0,
    IOS = 8,
    ANDROID = 11,
    ANDROID_TV = -100,
};

}  // namespace tilehop
