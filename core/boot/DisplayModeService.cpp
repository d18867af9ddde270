/*
 * Owns one display mode at a time, starting with the null mode so that Mode() can dereference
 * mode_ without a check.
 */
#include "core/boot/DisplayModeService.h"

#include <cassert>
#include <utility>

namespace tilehop {

DisplayModeService::DisplayModeService() : mode_(std::make_unique<platform::NullDisplayMode>()) {}

DisplayModeService::~DisplayModeService() = default;

// mode must not be null; the previous mode is destroyed here, so references taken from Mode()
// before the call end with it.
void DisplayModeService::SetMode(std::unique_ptr<platform::DisplayMode> mode) {
    assert(mode && "a display mode service needs a mode");
    mode_ = std::move(mode);
}

}  // namespace tilehop
