/*
 * Turns a resource path into a file on disk, asking Resources first and the generated root second,
 * with nullopt when neither has it. The path check precedes both lookups, so a refused path is not
 * searched for.
 */
#include "engine/audio/AudioAssets.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace engine {

std::string AudioAssets::GeneratedRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TILEHOP_GENERATED_ASSETS"); env && *env) return env;
#ifdef TILEHOP_GENERATED_ASSETS_DIR
    return TILEHOP_GENERATED_ASSETS_DIR;
#else
    return {};
#endif
}

std::optional<std::string> AudioAssets::Find(const std::string& resourcePath) {
    if (!Resources::IsSafeResourcePath(resourcePath)) {
        Log::Error("Audio: refused the asset path '" + resourcePath + "'");
        return std::nullopt;
    }
    const size_t slash = resourcePath.rfind('/');
    const size_t dot = resourcePath.rfind('.');
    // The dot must follow the last slash: "Audio/Coin.wav" splits into "Audio/Coin" and ".wav",
    // while the dot in "Audio.v2/Coin" belongs to a folder.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        if (auto found = Resources::FindFile(resourcePath.substr(0, dot), {resourcePath.substr(dot)})) return found;
    }
    const std::string root = GeneratedRoot();
    if (!root.empty()) {
        const std::string path = FileSystem::Combine(root, resourcePath);
        if (FileSystem::IsFile(path)) return path;
    }
    return std::nullopt;
}

}  // namespace engine
