#pragma once
// What the game may learn of the device it runs on. The desktop build reports fixed values, so
// every machine reads the same (and decisions taken from them repeat): 4096 MB of memory, 8
// processors at 2400 MHz of type "x86-64", device type "Desktop", device name "Tilehop Desktop".
// The graphics device's name, type and version are those of the window's OpenGL renderer
// (engine::GraphicsDevice; the null device headless), and the model is the platform's
// (platform::AndroidAudio::DeviceModel).
#include <string>

namespace platform {

class DeviceInfo {
  public:
    static int SystemMemorySize() { return 4096; }
    static int ProcessorCount() { return 8; }
    static int ProcessorFrequency() { return 2400; }
    static std::string ProcessorType() { return "x86-64"; }
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceType();
    static std::string GraphicsDeviceVersion();
    static std::string DeviceModel();
    static std::string DeviceName() { return "Tilehop Desktop"; }
    static std::string DeviceType() { return "Desktop"; }
};

}  // namespace platform
