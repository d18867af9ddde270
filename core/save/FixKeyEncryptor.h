#pragma once
// The cipher of the save files: AES-256 in CBC mode with PKCS#7 padding, one key and one
// initialisation vector for every file, so that an unchanged section always gives the same
// file. Text is carried as the Base64 of the ciphertext of its UTF-8 bytes.
//
// The key and the vector are settings, not part of the program: they are read on first use
// from the resource "Config/SaveCipher" ({"key": 64 hex digits, "iv": 32 hex digits}), and
// the environment variables TILEHOP_SAVE_KEY and TILEHOP_SAVE_IV (hex, same lengths)
// override them. Every build that shares save files must use the same values. The key is
// never logged. Without valid settings every operation fails (logged) and gives nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilehop {

class FixKeyEncryptor {
  public:
    using KeyBytes = std::array<uint8_t, 32>;
    using IvBytes = std::array<uint8_t, 16>;

    static constexpr const char* kConfigResource = "Config/SaveCipher";
    static constexpr const char* kKeyVariable = "TILEHOP_SAVE_KEY";
    static constexpr const char* kIvVariable = "TILEHOP_SAVE_IV";

    // Base64 of the encrypted UTF-8 bytes of the text.
    static std::optional<std::string> Encrypt(std::string_view unencrypted);
    static std::optional<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& buffer);
    // Base64-decodes, decrypts and returns the bytes as UTF-8 text. Fails on bad Base64, a
    // wrong key or bad padding.
    static std::optional<std::string> Decrypt(std::string_view encrypted);
    static std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& buffer);

    // True when a key and a vector are set (loading the settings on first call).
    static bool IsReady();
    // Replaces the settings in this process (tools and tests).
    static void SetKey(const KeyBytes& key, const IvBytes& iv);
    // Forgets the settings; the next use reads them again.
    static void Reload();

    // Parses exactly 2 * size hex digits; false on anything else.
    static bool ParseHex(std::string_view hex, uint8_t* out, size_t size);

  private:
    static std::optional<std::vector<uint8_t>> Trans(const uint8_t* data, size_t size, bool encrypt);
};

}  // namespace tilehop
