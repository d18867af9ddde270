/*
 * Forwards the graphics queries to the engine's device and the model query to AndroidAudio,
 * caching nothing, so each call reports their present answer.
 */
#include "platform/device/DeviceInfo.h"

#include "engine/core/GraphicsDevice.h"
#include "platform/android/AndroidAudio.h"

namespace platform {

std::string DeviceInfo::GraphicsDeviceName() { return engine::GraphicsDevice::Name(); }
std::string DeviceInfo::GraphicsDeviceType() { return engine::GraphicsDevice::Type(); }
std::string DeviceInfo::GraphicsDeviceVersion() { return engine::GraphicsDevice::Version(); }
std::string DeviceInfo::DeviceModel() { return AndroidAudio::DeviceModel(); }

}  // namespace platform
