#pragma once
// What the platform offers around its sound pools on this desktop build: the audio stream
// type constants, the activity's volume-control stream (recorded, nothing else happens), the
// device model string and the test for assets read from an expansion file.
#include <climits>
#include <string>
#include <string_view>

namespace platform {

class AndroidAudio {
  public:
    static constexpr int kStreamMusic = 3;
    static constexpr int kUseDefaultStreamType = INT_MIN;

    static void SetVolumeControlStream(int streamType);
    static int VolumeControlStream();

    // Device model: env TILEHOP_DEVICE_MODEL, else "desktop"; SetDeviceModel overrides both.
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    static void ResetForTests();

    // True when a streaming-assets path points into an expansion file: it ends in
    // ".obb!/assets" (exactly its last 12 characters). Never so on the desktop.
    static bool IsExpansionAssetsPath(std::string_view streamingAssetsPath);
};

}  // namespace platform
