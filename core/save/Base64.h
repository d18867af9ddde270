#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding) without line breaks.
// Decoding is strict: the length must be a multiple of four, every character must be of
// the alphabet, padding may only close the text, and the bits that padding leaves unused
// must be zero, so that every accepted text is the one Encode would produce.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilehop {

class Base64 {
  public:
    static std::string Encode(const uint8_t* data, size_t size);
    static std::string Encode(const std::vector<uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }
    // Empty when the text is not canonical Base64.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace tilehop
