#pragma once
// Read access to the packaged resources by path without extension, relative to the resource
// root (Application::DataPath()). Folders written at run time (the level editor's resource
// tree) can be layered over the root: a resource found in an overlay wins over the packaged
// one and listings merge both. Nothing is cached, so a file written a moment ago is what the
// next load sees.
//
// Resource paths are "/"-separated relative names ("LevelSaveFiles/Level 1"). Absolute paths,
// "." or ".." segments, empty segments, backslashes, NUL bytes and paths that would leave the
// root through a symbolic link are refused with a logged error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
  public:
    // "<path>.txt", "<path>.bytes", "<path>.json" in that order; a UTF-8 BOM is removed.
    static std::optional<std::string> LoadText(const std::string& path);
    // "<path>.bytes", then "<path>.txt", "<path>.json"; the bytes as stored.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    // "<path>.json" parsed with its key order kept. Parse errors are logged.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);
    // True when a text, bytes or json resource of that path exists.
    static bool Exists(const std::string& path);

    // The file that holds the resource with one of the given extensions (each with its dot),
    // searched overlay first, extension order second. For other kinds (".png", ".wav", ...).
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);

    // Resource names in the folder (no extension, no folder part, duplicates merged), sorted
    // by byte order. "" lists the root; a trailing "/" is accepted. Hidden files are skipped.
    static std::vector<std::string> List(const std::string& folder);

    static bool IsSafeResourcePath(std::string_view path);

    // Folders searched before DataPath(), first one first.
    static void SetOverlayRoots(std::vector<std::string> roots);
    static std::vector<std::string> OverlayRoots();

    // Nothing is cached; kept for callers that release memory after a scene change.
    static void TrimCache() {}
};

}  // namespace engine
