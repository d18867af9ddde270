/*
 * Encrypts and decrypts save data with one process-wide key and vector. The settings sit behind a
 * mutex and are loaded by whichever call needs them first; SetKey and Reload replace or forget
 * them. Byte buffers go through Trans, which serves both directions, and the text overloads wrap
 * the buffer ones with Base64. Failures come back as an empty optional, with a message logged.
 */
#include "core/save/FixKeyEncryptor.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "core/save/Base64.h"
#include "core/util/Logger.h"
#include "engine/io/Resources.h"

namespace tilehop {

namespace {

// ready implies loaded, while loaded alone means the settings were tried and found unusable. The
// mutex guards the other members.
struct CipherSettings {
    std::mutex mutex;
    bool loaded = false;
    bool ready = false;
    FixKeyEncryptor::KeyBytes key{};
    FixKeyEncryptor::IvBytes iv{};
};

// A function-local static is built on the first call, and C++ makes that construction thread-safe,
// so use from another file's static initialiser works too.
CipherSettings& Settings() {
    static CipherSettings s;
    return s;
}

// Reads one setting: the environment variable wins over the configuration value.
bool ReadSetting(const char* variable, const std::optional<nlohmann::ordered_json>& config, const char* key,
                 uint8_t* out, size_t size) {
    // An empty variable counts as unset. A non-empty one that fails to parse ends the lookup, so a
    // mistyped override is reported instead of being replaced by the configuration value.
    if (const char* env = std::getenv(variable); env != nullptr && *env != '\0') {
        if (FixKeyEncryptor::ParseHex(env, out, size)) return true;
        Logger::LogError(std::string("Save cipher: ") + variable + " must hold " + std::to_string(size * 2) +
                         " hex digits");
        return false;
    }
    if (config && config->is_object()) {
        auto it = config->find(key);
        if (it != config->end() && it->is_string() &&
            FixKeyEncryptor::ParseHex(it->get_ref<const std::string&>(), out, size)) {
            return true;
        }
    }
    Logger::LogError(std::string("Save cipher: the setting \"") + key + "\" of " + FixKeyEncryptor::kConfigResource +
                     " must hold " + std::to_string(size * 2) + " hex digits");
    return false;
}

// Loads the settings once; the caller holds the lock.
void EnsureLoaded(CipherSettings& s) {
    if (s.loaded) return;
    // Set before reading, so a failed attempt is not repeated on later calls; SetKey or Reload
    // gets past it.
    s.loaded = true;
    std::optional<nlohmann::ordered_json> config;
    const bool fromEnv =
        std::getenv(FixKeyEncryptor::kKeyVariable) != nullptr && std::getenv(FixKeyEncryptor::kIvVariable) != nullptr;
    if (!fromEnv) config = engine::Resources::LoadJson(FixKeyEncryptor::kConfigResource);
    const bool keyOk = ReadSetting(FixKeyEncryptor::kKeyVariable, config, "key", s.key.data(), s.key.size());
    const bool ivOk = ReadSetting(FixKeyEncryptor::kIvVariable, config, "iv", s.iv.data(), s.iv.size());
    s.ready = keyOk && ivOk;
    // A valid key without a valid vector is of no use, so it is not left in memory.
    if (!s.ready) OPENSSL_cleanse(s.key.data(), s.key.size());
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

// Each pair of digits gives one byte, high digit first: "1f" becomes 1 * 16 + 15 = 31. A bad digit
// stops the loop with earlier bytes already written, so callers must ignore out on false.
bool FixKeyEncryptor::ParseHex(std::string_view hex, uint8_t* out, size_t size) {
    if (hex.size() != size * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < size; ++i) {
        const int hi = digit(hex[2 * i]);
        const int lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

bool FixKeyEncryptor::IsReady() {
    CipherSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    return s.ready;
}

void FixKeyEncryptor::SetKey(const KeyBytes& key, const IvBytes& iv) {
    CipherSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.key = key;
    s.iv = iv;
    s.loaded = true;
    s.ready = true;
}

void FixKeyEncryptor::Reload() {
    CipherSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    OPENSSL_cleanse(s.key.data(), s.key.size());
    s.loaded = false;
    s.ready = false;
}

std::optional<std::vector<uint8_t>> FixKeyEncryptor::Trans(const uint8_t* data, size_t size, bool encrypt) {
    KeyBytes key;
    IvBytes iv;
    {
        CipherSettings& s = Settings();
        std::lock_guard<std::mutex> lock(s.mutex);
        EnsureLoaded(s);
        if (!s.ready) {
            Logger::LogError("Save cipher: no valid key and initialisation vector are set");
            return std::nullopt;
        }
        // The copies let the cipher run without holding the lock, so a concurrent SetKey or Reload
        // cannot change the key midway.
        key = s.key;
        iv = s.iv;
    }
    std::optional<std::vector<uint8_t>> result;
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    // OpenSSL takes the length as an int; the margin of 32 keeps the size plus padding within int
    // as well.
    if (ctx && size <= static_cast<size_t>(INT32_MAX) - 32 &&
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx.get(), 1) == 1) {
        // One spare block covers the padding: 20 bytes encrypt to 32, within the 36 reserved.
        // Input that is already a multiple of 16 gains a full block.
        std::vector<uint8_t> out(size + 16);
        int written = 0;
        int finalWritten = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) == 1 &&
            EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) == 1) {
            out.resize(static_cast<size_t>(written + finalWritten));
            result = std::move(out);
        } else {
            // When decrypting, the update step may have written plaintext before the final step
            // rejects the padding, so the buffer is wiped.
            OPENSSL_cleanse(out.data(), out.size());
        }
    }
    OPENSSL_cleanse(key.data(), key.size());
    return result;
}

std::optional<std::vector<uint8_t>> FixKeyEncryptor::Encrypt(const std::vector<uint8_t>& buffer) {
    auto out = Trans(buffer.data(), buffer.size(), true);
    if (!out) Logger::LogException("Save cipher: encryption failed");
    return out;
}

std::optional<std::vector<uint8_t>> FixKeyEncryptor::Decrypt(const std::vector<uint8_t>& buffer) {
    // Padding adds at least one byte, so even empty input encrypts to 16 bytes; an empty or uneven
    // buffer cannot come from Encrypt.
    if (buffer.empty() || buffer.size() % 16 != 0) {
        Logger::LogException("Save cipher: the ciphertext is not a whole number of blocks");
        return std::nullopt;
    }
    auto out = Trans(buffer.data(), buffer.size(), false);
    if (!out) Logger::LogException("Save cipher: decryption failed (wrong key or bad padding)");
    return out;
}

std::optional<std::string> FixKeyEncryptor::Encrypt(std::string_view unencrypted) {
    std::vector<uint8_t> bytes(unencrypted.begin(), unencrypted.end());
    auto encrypted = Encrypt(bytes);
    if (!encrypted) return std::nullopt;
    return Base64::Encode(*encrypted);
}

std::optional<std::string> FixKeyEncryptor::Decrypt(std::string_view encrypted) {
    auto bytes = Base64::Decode(encrypted);
    if (!bytes) {
        Logger::LogException("Save cipher: the text is not valid Base64");
        return std::nullopt;
    }
    auto plain = Decrypt(*bytes);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace tilehop
