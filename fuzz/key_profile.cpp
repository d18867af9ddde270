// Feeds arbitrary bytes to the key-binding profile reader. Whatever it accepts must be written
// back and read again unchanged, and the written text must be stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/input/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<tilehop::Profile> profile = tilehop::ProfileJson::Read(text, &why);
    if (!profile) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = tilehop::ProfileJson::Write(*profile);
    const std::optional<tilehop::Profile> again = tilehop::ProfileJson::Read(written);
    if (!again || !(*again == *profile)) std::abort();
    if (tilehop::ProfileJson::Write(*again) != written) std::abort();
    return 0;
}
