/*
 * Turns a relative resource name into a file by trying each root in turn, overlays before the data
 * folder, and hands back its content or path. A name must first pass a check of its text alone; a
 * file or folder found for it must then still lie inside its root once symbolic links are
 * resolved. The loaders, FindFile and Exists share Find for this, while List applies the same two
 * checks to a folder. The overlay list is the only changeable state; it sits behind a mutex and is
 * copied for each search.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Guards Overlays() and is held just long enough to copy or replace the list, so no file access
// runs under it.
std::mutex& RootsMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& Overlays() {
    static std::vector<std::string> roots;
    return roots;
}

// Works on a copy, so a search under way keeps its roots when SetOverlayRoots runs meanwhile.
// OverlayRoots takes the lock, so the caller must not hold it.
std::vector<std::string> Roots() {
    std::vector<std::string> roots = Resources::OverlayRoots();
    roots.push_back(Application::DataPath());
    return roots;
}

// True when candidate, with every symbolic link resolved, stays inside root.
bool StaysInside(const std::string& root, const std::string& candidate) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path c = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    // Compares whole path components rather than characters: "/data/res2/a" is not inside
    // "/data/res", although the strings share a prefix. A path equal to the root counts as inside.
    auto rit = r.begin(), cit = c.begin();
    for (; rit != r.end(); ++rit, ++cit) {
        if (rit->empty()) continue;  // trailing separator of the root
        if (cit == c.end() || *rit != *cit) return false;
    }
    return true;
}

bool CheckPath(const std::string& path, bool allowEmpty) {
    if (allowEmpty && path.empty()) return true;
    if (Resources::IsSafeResourcePath(path)) return true;
    std::string shown;
    // A NUL byte is spelled out as "\0" so that the logged message shows it.
    for (char ch : path) shown += (ch == '\0') ? std::string("\\0") : std::string(1, ch);
    Log::Error("Refused resource path \"" + shown + "\"");
    return false;
}

// The first existing file for path + one of the extensions, overlays first.
std::optional<std::string> Find(const std::string& path, const std::vector<std::string>& exts) {
    if (!CheckPath(path, false)) return std::nullopt;
    // Roots form the outer loop, so "a.json" in an overlay wins over "a.txt" in the data folder,
    // even when ".txt" comes first in exts.
    for (const std::string& root : Roots()) {
        for (const std::string& ext : exts) {
            std::string file = FileSystem::Combine(root, path + ext);
            if (!FileSystem::IsFile(file)) continue;
            if (!StaysInside(root, file)) {
                Log::Error("Refused resource \"" + path + ext + "\": it resolves outside the resource folder");
                // Ends the whole search; a file of the same name in a later root is not used
                // instead.
                return std::nullopt;
            }
            return file;
        }
    }
    return std::nullopt;
}

const std::vector<std::string> kTextOrder = {".txt", ".bytes", ".json"};
const std::vector<std::string> kBytesOrder = {".bytes", ".txt", ".json"};

}  // namespace

bool Resources::IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks one segment per turn. "a/b" passes, "a//b" and "a/" fail on an empty segment, and
    // "a..b" passes because only a segment that is exactly ".." is refused.
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    return Find(path, extensions);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(path, kTextOrder);
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = Find(path, kBytesOrder);
    if (!file) return std::nullopt;
    return FileSystem::ReadAllBytes(*file);
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    auto file = Find(path, {".json"});
    if (!file) return std::nullopt;
    auto text = FileSystem::ReadAllText(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error("Resource \"" + path + "\" is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

// Either order constant would do here, since both hold the same three extensions. A malformed path
// gives false and is logged as well.
bool Resources::Exists(const std::string& path) { return Find(path, kTextOrder).has_value(); }

std::vector<std::string> Resources::List(const std::string& folder) {
    std::string f = folder;
    // Drops a single slash only: "a//" becomes "a/", which CheckPath then refuses for its empty
    // last segment.
    if (!f.empty() && f.back() == '/') f.pop_back();
    std::vector<std::string> names;
    if (!CheckPath(f, true)) return names;
    for (const std::string& root : Roots()) {
        std::string dir = FileSystem::Combine(root, f);
        // A root that lacks the folder is normal and is passed over. Unlike in Find, a folder that
        // leads outside its root is skipped without a log entry, and the remaining roots are still
        // listed.
        if (!FileSystem::IsDirectory(dir) || !StaysInside(root, dir)) continue;
        for (const std::string& file : FileSystem::ListFiles(dir)) {
            if (file.empty() || file.front() == '.') continue;
            names.push_back(FileSystem::FileNameWithoutExtension(file));
        }
    }
    // std::unique merges only neighbours, so the sort must come first. "a.txt" and "a.json", or
    // the same file in two roots, end up as one "a".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Resources::SetOverlayRoots(std::vector<std::string> roots) {
    std::lock_guard<std::mutex> lock(RootsMutex());
    Overlays() = std::move(roots);
}

std::vector<std::string> Resources::OverlayRoots() {
    std::lock_guard<std::mutex> lock(RootsMutex());
    return Overlays();
}

}  // namespace engine
