#pragma once
// Plain file access for the engine and the game. Every call returns its result and logs a
// failure through engine::Log; none throws. Writes are atomic: the data goes to a temporary
// file in the target's folder ("." + name + ".tmp" + six characters), is flushed to disk and
// then renamed over the target, so a failed write leaves the previous file as it was. A
// target that is a symbolic link is replaced by the new file; the file it pointed to is left
// alone and lends the new file nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
  public:
    static bool Exists(const std::string& path);  // file or folder
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);

    static constexpr size_t kNoLimit = static_cast<size_t>(-1);

    // The whole file; none (logged) when it is missing, unreadable or larger than maxBytes
    // (a file over the limit is refused before it is read).
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, size_t maxBytes = kNoLimit);
    // The file as UTF-8 text with a leading byte-order mark removed.
    static std::optional<std::string> ReadAllText(const std::string& path, size_t maxBytes = kNoLimit);

    // The permissions a written file gets. Keep: those of the regular file it replaces
    // (without set-user-id, set-group-id and sticky bits), 0644 for a new file or one that
    // replaces anything else. OwnerOnly: 0600 whatever was there.
    enum class Permissions { Keep, OwnerOnly };

    static bool WriteAllBytes(const std::string& path, const void* data, size_t size,
                              Permissions permissions = Permissions::Keep);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                              Permissions permissions = Permissions::Keep);
    // Writes UTF-8 text, preceded by a byte-order mark when withBom is set.
    static bool WriteAllText(const std::string& path, std::string_view text, bool withBom = false,
                             Permissions permissions = Permissions::Keep);

    // Creates the folder and its missing parents. With ownerOnly, folders created here get
    // mode 0700. True when the folder exists afterwards.
    static bool CreateDirectories(const std::string& path, bool ownerOnly = false);

    // Names (not paths) of the regular files in dir whose names end with suffix (all files
    // for an empty suffix), sorted by byte order. Empty when dir does not exist.
    static std::vector<std::string> ListFiles(const std::string& dir, std::string_view suffix = {});
    // Names of the sub-folders of dir, sorted.
    static std::vector<std::string> ListDirectories(const std::string& dir);

    // True when the file is gone afterwards (also when there was none).
    static bool DeleteFile(const std::string& path);
    // Removes the folder and everything in it. True when it is gone afterwards.
    static bool DeleteDirectory(const std::string& path);
    // Moves a file, replacing the target if present.
    static bool MoveFile(const std::string& from, const std::string& to);

    // Joins with one "/" between; an absolute b is returned as is; an empty side yields the other.
    static std::string Combine(const std::string& a, const std::string& b);
    // The part after the last "/".
    static std::string FileName(const std::string& path);
    // FileName without its last extension ("a/b.c.bytes" -> "b.c").
    static std::string FileNameWithoutExtension(const std::string& path);
    // The part before the last "/" ("" when there is none).
    static std::string DirectoryName(const std::string& path);

    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    static std::string StripBom(std::string text);
};

}  // namespace engine
