#pragma once
// Saves the window backend's last rendered frame as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
  public:
    // Reads the frame back from the current SdlBackend and writes it to path. False (logged)
    // without a window, before the first frame, or when the file cannot be written.
    static bool Capture(const std::string& path);
    // The last rendered frame's pixels (RGBA, rows bottom up, alpha made opaque). False
    // without a window or before the first frame (not logged: headless callers ask too).
    static bool Read(std::vector<uint8_t>& rgba, int& width, int& height);
};

}  // namespace engine
