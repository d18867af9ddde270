/*
 * Reads, writes, lists, moves and deletes files and folders, logging failures and reporting them
 * through return values. Writes go through AtomicWrite, which fills a temporary file and renames
 * it into place, so a reader finds either the old contents or the new. Reads go through
 * ReadAllBytes, which enforces the size limit. MoveFile falls back on both when a rename cannot
 * cross file systems. The path helpers at the end work on the strings alone, with '/' as the
 * separator.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void LogFailure(const char* what, const std::string& path, const std::string& reason) {
    std::string msg = std::string(what) + " failed for \"" + path + "\": " + reason;
    Log::Error(msg);
}

// Has to run before another library call can overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than offered, so the pointer and count advance by what it took: if 4
// of 10 went out, the next round offers the other 6. A call interrupted by a signal is repeated.
bool WriteFully(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Flushes the folder's entry so that a finished rename also survives a power loss. This is best
// effort: the new file is already in place, so a failure here is not reported.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the parts in order to a temporary sibling of path, then renames it over path.
bool AtomicWrite(const std::string& path, std::string_view head, const void* data, size_t size,
                 FileSystem::Permissions permissions) {
    if (path.empty()) {
        Log::Error("Write failed: empty path");
        return false;
    }
    if (FileSystem::IsDirectory(path)) {
        LogFailure("Write", path, "it is a folder");
        return false;
    }
    std::string dir = FileSystem::DirectoryName(path);
    // The temporary file sits in the target's folder because rename works only within one file
    // system. For "saves/a.txt" the template is "saves/.a.txt.tmpXXXXXX".
    std::string tmpl = FileSystem::Combine(dir, "." + FileSystem::FileName(path) + ".tmpXXXXXX");
    // mkostemp writes the unique name over the X's, so it needs a writable buffer with a
    // terminator.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        LogFailure("Write", path, ErrnoText());
        return false;
    }
    std::string tmp(name.data());
    // The temporary file is made 0600. Keep: the permissions of the regular file it replaces
    // (never those of a link's target, never the set-id and sticky bits); new files are
    // readable by everyone who can reach the folder.
    mode_t mode = 0600;
    if (permissions == FileSystem::Permissions::Keep) {
        struct stat st {};
        mode = (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 0777) : 0644;
    }
    // fchmod sets the mode exactly; the umask does not apply to it.
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteFully(fd, reinterpret_cast<const unsigned char*>(head.data()), head.size());
    ok = ok && WriteFully(fd, static_cast<const unsigned char*>(data), size);
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // The reason is taken now because close and unlink may change errno.
    std::string reason = ok ? std::string() : ErrnoText();
    // close can still report a write error, so it counts as a failure, but an earlier reason is
    // kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    // The rename is the last step that can fail, so on this path the target still has its old
    // contents.
    if (!ok) {
        ::unlink(tmp.c_str());
        LogFailure("Write", path, reason);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

}  // namespace

// The error code overload does not throw; a path that cannot be examined reads as absent. Links
// are followed, here and in the two checks below.
bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FileSystem::IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path, size_t maxBytes) {
    if (!IsFile(path)) {
        LogFailure("Read", path, Exists(path) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
        LogFailure("Read", path, tooLarge);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure("Read", path, ErrnoText());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The reported size only saves reallocations; the loop below decides how much is read.
    if (!ec) bytes.reserve(static_cast<size_t>(size));
    // In pieces, so that a file that grows while it is read still stops at the limit.
    char buffer[65536];
    // The last piece is usually short: read then sets the end and fail bits, but gcount still
    // gives the bytes that arrived, and they are kept before the loop ends.
    while (in) {
        in.read(buffer, sizeof buffer);
        const size_t got = static_cast<size_t>(in.gcount());
        // Compares with the room left, which cannot wrap because bytes never exceeds the limit.
        // With a limit of 100000, a first piece of 65536 leaves 34464 for the next.
        if (got > maxBytes - bytes.size()) {
            LogFailure("Read", path, tooLarge);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // Only the bad bit means a read error; the fail bit is also set at a normal end of file.
    if (in.bad()) {
        LogFailure("Read", path, "read error");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, size_t maxBytes) {
    auto bytes = ReadAllBytes(path, maxBytes);
    if (!bytes) return std::nullopt;
    // The limit applies to the raw bytes, byte order mark included; the mark is removed
    // afterwards.
    return StripBom(std::string(bytes->begin(), bytes->end()));
}

bool FileSystem::WriteAllBytes(const std::string& path, const void* data, size_t size, Permissions permissions) {
    return AtomicWrite(path, {}, data, size, permissions);
}

bool FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, Permissions permissions) {
    return AtomicWrite(path, {}, bytes.data(), bytes.size(), permissions);
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text, bool withBom, Permissions permissions) {
    // Passing the mark as the head avoids copying the text just to put it in front.
    return AtomicWrite(path, withBom ? kUtf8Bom : std::string_view{}, text.data(), text.size(), permissions);
}

bool FileSystem::CreateDirectories(const std::string& path, bool ownerOnly) {
    if (path.empty()) {
        Log::Error("CreateDirectories failed: empty path");
        return false;
    }
    // A folder that already exists keeps its permissions, even with ownerOnly.
    if (IsDirectory(path)) return true;
    // Create one level at a time so that every folder made here gets the requested mode.
    std::vector<fs::path> missing;
    std::error_code ec;
    // Climbs to the nearest existing ancestor. For "a/b/c" with only "a" present this collects
    // "a/b/c", then "a/b", and the reverse loop makes "a/b" first.
    for (fs::path p = fs::path(path).lexically_normal(); !p.empty(); p = p.parent_path()) {
        if (fs::exists(p, ec)) break;
        missing.push_back(p);
        // The root is its own parent, so without this stop the climb would not end.
        if (p == p.parent_path()) break;
    }
    mode_t mode = ownerOnly ? 0700 : 0777;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::string s = it->string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        // EEXIST is accepted because another process may have made the folder meanwhile, or a
        // trailing slash listed it twice. The check after the loop catches a file of that name.
        if (::mkdir(s.c_str(), mode) != 0 && errno != EEXIST) {
            LogFailure("CreateDirectories", path, ErrnoText());
            return false;
        }
        if (ownerOnly) ::chmod(s.c_str(), 0700);  // the umask may have narrowed it, never widened
    }
    if (!IsDirectory(path)) {
        LogFailure("CreateDirectories", path, "a file is in the way");
        return false;
    }
    return true;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir, std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!IsDirectory(dir)) return names;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        LogFailure("ListFiles", dir, ec.message());
        return names;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        // A separate code, so that an entry that cannot be examined is skipped without ending the
        // listing.
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        std::string name = it->path().filename().string();
        // The size test keeps the subtraction from wrapping; an empty suffix matches every name.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(std::move(name));
    }
    if (ec) LogFailure("ListFiles", dir, ec.message());
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileSystem::ListDirectories(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!IsDirectory(dir)) return names;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2)) names.push_back(it->path().filename().string());
    }
    if (ec) LogFailure("ListDirectories", dir, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileSystem::DeleteFile(const std::string& path) {
    if (path.empty()) return true;
    if (IsDirectory(path)) {
        LogFailure("DeleteFile", path, "it is a folder");
        return false;
    }
    // A file that is already gone counts as deleted. For a link, unlink removes the link and not
    // its target.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        LogFailure("DeleteFile", path, ErrnoText());
        return false;
    }
    return true;
}

bool FileSystem::DeleteDirectory(const std::string& path) {
    if (path.empty()) return true;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return true;
    // symlink_status looks at the link itself, so a link to a folder is refused and its target
    // stays untouched.
    if (!fs::is_directory(fs::symlink_status(path, ec))) {
        LogFailure("DeleteDirectory", path, "not a folder");
        return false;
    }
    fs::remove_all(path, ec);  // does not follow symbolic links inside
    if (ec) {
        LogFailure("DeleteDirectory", path, ec.message());
        return false;
    }
    return true;
}

bool FileSystem::MoveFile(const std::string& from, const std::string& to) {
    if (!IsFile(from)) {
        LogFailure("MoveFile", from, "no such file");
        return false;
    }
    if (IsDirectory(to)) {
        LogFailure("MoveFile", to, "the target is a folder");
        return false;
    }
    // Within one file system rename replaces an existing target file in one step.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) {
        // LogFailure adds the outer quotes, so the inner ones make the message read "from" ->
        // "to".
        LogFailure("MoveFile", from + "\" -> \"" + to, ErrnoText());
        return false;
    }
    // Across file systems: copy atomically, then remove the source.
    auto bytes = ReadAllBytes(from);
    // The source is removed only once the copy is in place. If that removal fails, both files
    // remain and the result is false.
    if (!bytes || !WriteAllBytes(to, *bytes)) return false;
    return DeleteFile(from);
}

std::string FileSystem::Combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    // An absolute second path replaces the first: "data" and "/tmp/x" give "/tmp/x".
    if (b.front() == '/') return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

std::string FileSystem::FileName(const std::string& path) {
    size_t slash = path.rfind('/');
    // A path ending in '/' has an empty file name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileSystem::FileNameWithoutExtension(const std::string& path) {
    std::string name = FileName(path);
    size_t dot = name.rfind('.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar", and ".profile" becomes empty.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileSystem::DirectoryName(const std::string& path) {
    size_t slash = path.rfind('/');
    // Empty stands for the working folder: Combine then returns the bare name, and SyncDirectory
    // opens ".".
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FileSystem::StripBom(std::string text) {
    // A text shorter than the mark compares unequal and is left alone.
    if (text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) text.erase(0, kUtf8Bom.size());
    return text;
}

}  // namespace engine
