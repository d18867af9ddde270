#pragma once
// Writes 8-bit RGBA images as PNG (IHDR, one IDAT compressed with zlib, IEND; no filtering).
// Pixels are width × height × 4 bytes; `bottomUp` says row 0 is the bottom row (OpenGL and
// engine::Texture order), else the top row (PNG order).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
  public:
    // The PNG file bytes; empty (logged) when the size does not match the pixels or is zero.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba, bool bottomUp = false);
    // Encodes and writes the file (through a temporary file renamed into place, so a failed
    // write never leaves a truncated image). False and a logged error on failure.
    static bool Write(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
                      bool bottomUp = false);
};

}  // namespace engine
