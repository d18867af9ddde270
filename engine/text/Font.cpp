/*
 * Turns a resource key into a Font, trying a font file first and then a JSON descriptor that lists
 * system files. A bad key or descriptor ends in nullptr, while a descriptor whose files are all
 * absent still gives a usable Font with an empty path. Only the path is stored here; the font file
 * itself is not opened.
 */
#include "engine/text/Font.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error_code overload does not throw, so a missing or unreadable folder simply counts as no
// file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> standard = std::make_shared<Font>("Default");
    return standard;
}

std::shared_ptr<Font> Font::LoadAsset(const std::string& key) {
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Font: refused resource path '" + key + "'");
        return nullptr;
    }
    if (auto file = Resources::FindFile(key, {".ttf", ".ttc", ".otf"}))
        return std::make_shared<Font>(LastSegment(key), *file);
    if (!Resources::FindFile(key, {".json"})) {
        Log::Error("Font: no font resource '" + key + "'");
        return nullptr;
    }
    auto json = Resources::LoadJson(key);
    if (!json || !json->is_object() || !json->contains("system") || !(*json)["system"].is_array()) {
        Log::Error("Font: '" + key + "' needs \"system\": a list of font files");
        return nullptr;
    }
    for (const auto& entry : (*json)["system"]) {
        // A bad entry is skipped rather than failing the asset, so later entries still get their
        // chance.
        if (!entry.is_string()) continue;
        const std::string relative = entry.get<std::string>();
        if (!Resources::IsSafeResourcePath(relative)) {
            Log::Error("Font: '" + key + "' names an unsafe font path '" + relative + "'");
            continue;
        }
        // Both roots are tried for one entry before the next entry, so the order of the list
        // outranks the order of the roots.
        for (const char* root : kSystemFontRoots) {
            const std::string path = std::string(root) + "/" + relative;
            if (IsFile(path)) return std::make_shared<Font>(LastSegment(key), path);
        }
    }
    Log::Warning("Font: none of the font files of '" + key + "' is installed; the standard font is used");
    return std::make_shared<Font>(LastSegment(key));
}

}  // namespace engine
