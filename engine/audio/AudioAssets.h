#pragma once
// Finds packaged sound files. A resource path with its extension ("Audio/Sound/Coin.wav") is
// looked up like any resource (overlays, then Application::DataPath()), then under the
// generated-asset root: sound content made at build time by tools/audiogen, in
// "<build>/assets" (env TILEHOP_GENERATED_ASSETS overrides it). Unsafe paths (absolute, "..",
// backslashes) are refused with a logged error.
#include <optional>
#include <string>

namespace engine {

class AudioAssets {
  public:
    static std::optional<std::string> Find(const std::string& resourcePath);
    static std::string GeneratedRoot();
};

}  // namespace engine
