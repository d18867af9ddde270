// Feeds arbitrary bytes to the save section reader: as a file's text (Base64, cipher,
// JSON) and, deciphered or not, straight to the JSON parser of every section type. A parsed
// section must write back to JSON that parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/save/FixKeyEncryptor.h"
#include "core/save/GameSaveDatabase.h"
#include "engine/core/Log.h"

namespace tilehop {

namespace {

void CheckSection(SaveDataType type, const std::string& content) {
    auto section = GameSaveDatabase::Deserialize(type, content);
    if (!section) return;
    auto text = GameSaveDatabase::Serialize(type, *section);
    if (!text) return;  // a text that is not valid UTF-8 cannot be written back
    auto again = GameSaveDatabase::Deserialize(type, *text);
    if (!again) std::abort();
    auto text2 = GameSaveDatabase::Serialize(type, *again);
    if (!text2 || *text2 != *text) std::abort();
}

}  // namespace

}  // namespace tilehop

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    static const bool init = [] {
        // The console sink stays off for the whole run: the log's global switch alone is not
        // enough, since the game's log settings switch it back on when they are first read.
        engine::Log::SetConsoleEnabled(false);
        FixKeyEncryptor::KeyBytes key{};
        FixKeyEncryptor::IvBytes iv{};
        for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
        FixKeyEncryptor::SetKey(key, iv);
        return true;
    }();
    (void)init;
    if (size == 0) return 0;
    // The first byte picks the section type; the rest is the content.
    const SaveDataType type = static_cast<SaveDataType>(data[0] % 5);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckSection(type, input);
    if (auto plain = FixKeyEncryptor::Decrypt(input)) CheckSection(type, *plain);
    // Enciphered content must decipher to itself.
    if (auto sealed = FixKeyEncryptor::Encrypt(input)) {
        auto opened = FixKeyEncryptor::Decrypt(*sealed);
        if (!opened || *opened != input) std::abort();
    }
    return 0;
}
