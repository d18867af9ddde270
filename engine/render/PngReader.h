#pragma once
// Decodes PNG files (every colour type, bit depth and interlacing libpng reads) into 8-bit
// RGBA, rows from the bottom up as Texture keeps them. Broken input never throws or aborts:
// libpng's errors are caught (setjmp) and reported in the result.
//
// Limits: width and height at most `maxSize` (default kMaxSize); the decoded image must fit
// in memory as width × height × 4 bytes. Ancillary chunks are capped, so a file cannot make
// the reader hold large text or profile chunks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    bool ok = false;
    std::string error;  // why decoding failed (empty when ok)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4, row 0 = the bottom row
};

class PngReader {
  public:
    static constexpr int kMaxSize = 8192;

    static bool HasSignature(const uint8_t* data, size_t size);
    static PngImage Decode(const uint8_t* data, size_t size, int maxSize = kMaxSize);
    static PngImage Decode(const std::vector<uint8_t>& bytes, int maxSize = kMaxSize) {
        return Decode(bytes.data(), bytes.size(), maxSize);
    }
    // Reads the file and decodes it; a missing or unreadable file is an error result.
    static PngImage DecodeFile(const std::string& path, int maxSize = kMaxSize);
};

}  // namespace engine
