/*
 * Stores and reads level-editor text as named files, as game resources or as in-memory snapshots.
 * Save checks the name, builds the path from directory and file type, and writes the text either
 * plain or in a GZip container; Load takes the same route back and accepts both forms. The
 * resources root and the two error events are static state shared by all callers. Failures are
 * logged and returned as false or nullopt, and two of them, an existing file and a missing one,
 * are also announced through the events.
 */
#include "core/save/FileManager.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/save/LevelEditorMemory.h"
#include "core/util/Logger.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "platform/time/DateTime.h"

namespace tilehop {

using engine::FileSystem;

// Save raises the first event when it may not overwrite a file; Load raises the second when there
// is nothing to read.
FileManager::ErrorEvent FileManager::onExistsFileNotOverrideEvent;
FileManager::ErrorEvent FileManager::onFileNotExistsEvent;

namespace {

constexpr const char* kFallbackMessage = "Decompress failed, try if as not compressed";

// A function-local static, so it exists from the first call on. An empty root means the
// application's data path.
std::string& ResourcesRootOverride() {
    static std::string root;
    return root;
}

// The two failures are kept apart for Load: NotContainer lets it fall back to plain text, Damaged
// makes it fail. Decompress treats both as failure.
enum class DecodeStatus {
    Ok,            // a container, opened
    NotContainer,  // no container: the caller may read the bytes as plain text
    Damaged,       // a container whose length or stream is wrong
};

struct DecodeResult {
    // NotContainer is the starting value, so a decode that returns early without setting a status
    // still permits the plain-text reading.
    DecodeStatus status = DecodeStatus::NotContainer;
    std::string text;
};

int32_t ReadInt32LE(const uint8_t* p) {
    // The bytes are widened to unsigned before shifting, because a top byte of 0x80 or more would
    // not fit a signed int. The result does not depend on the host's byte order.
    uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return static_cast<int32_t>(v);
}

void WriteInt32LE(uint8_t* p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

bool HasGzipMagic(std::span<const uint8_t> stream) {
    // The size test must come first: the stream may be empty or a single byte.
    return stream.size() >= 2 && stream[0] == 0x1F && stream[1] == 0x8B;
}

void LogDecompressFailure(const std::string& reason) { Logger::Log("Failed to decompress, exception: " + reason); }

// Inflates GZip members into exactly `expected` bytes. The output grows with what the stream
// really holds, so a lying length costs no large allocation. A stream that ends early, holds
// more than announced, or fails its check is an error.
bool InflateExact(std::span<const uint8_t> stream, size_t expected, std::string& out, std::string& error) {
    // zlib counts its input in uInt, so a longer stream would be truncated by the cast to avail_in
    // below.
    if (stream.size() > UINT_MAX) {
        error = "the stream is too large";
        return false;
    }
    z_stream zs{};
    // 31 is zlib's largest window, 15, plus 16 for "GZip wrapper only"; a bare zlib stream is an
    // error here.
    if (inflateInit2(&zs, 31) != Z_OK) {
        error = "the decompressor could not start";
        return false;
    }
    const size_t limit = expected + 1;  // one byte more reveals a stream longer than announced
    // The first buffer is four times the input, at least 4096 bytes, but never above the limit. A
    // 100-byte stream that announces 1000000 bytes starts with 4096; one that announces 10 starts
    // with 11.
    out.assign(std::min<size_t>(limit, std::max<size_t>(4096, stream.size() * 4)), '\0');
    size_t produced = 0;
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());
    bool ended = false;
    bool ok = true;
    while (true) {
        // A full buffer doubles until it reaches the limit. Full at the limit means too much
        // output: with 10 bytes announced, the 11th byte fills it and the loop leaves with ended
        // still false.
        if (produced == out.size()) {
            if (out.size() >= limit) break;
            out.resize(std::min(limit, out.size() * 2));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        // The free space may exceed what uInt can hold, so one call is offered at most UINT_MAX
        // bytes and the loop supplies the rest.
        zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT_MAX));
        const uInt before = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        produced += before - zs.avail_out;
        if (rc == Z_STREAM_END) {
            // Writers may concatenate members; anything else after the stream is ignored.
            if (zs.avail_in >= 2 && zs.next_in[0] == 0x1F && zs.next_in[1] == 0x8B) {
                // The reset keeps the input and output positions, so the next member is read from
                // where this one ended and its text is appended to the same buffer.
                if (inflateReset(&zs) != Z_OK) {
                    error = "the decompressor could not restart";
                    ok = false;
                    break;
                }
                continue;
            }
            ended = true;
            break;
        }
        if (rc == Z_OK) continue;
        // Z_BUF_ERROR with no output space left is no fault of the stream; the top of the loop
        // grows the buffer or stops at the limit.
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
        // With output space still free, the same code means that the input ran out before the end
        // of the stream.
        if (rc == Z_BUF_ERROR) {
            error = "the stream is cut short";
        } else {
            error = zs.msg ? std::string(zs.msg) : "invalid stream (code " + std::to_string(rc) + ")";
        }
        ok = false;
        break;
    }
    // Every way out of the loop passes here, so the decompressor's memory is released once on
    // success and on failure alike.
    inflateEnd(&zs);
    if (!ok) return false;
    if (!ended) {
        error = "the stream holds more than the announced " + std::to_string(expected) + " bytes";
        return false;
    }
    // The stream ended properly but its size may still be wrong: shorter than announced, or longer
    // by exactly the one spare byte.
    if (produced != expected) {
        error =
            "the stream holds " + std::to_string(produced) + " bytes, " + std::to_string(expected) + " were announced";
        return false;
    }
    out.resize(produced);
    return true;
}

// Opens either of two layouts: the magic number, a 4-byte length and the GZip stream at offset 8,
// or just the length and the stream at offset 4. Fewer than 4 bytes cannot be either and count as
// no container.
DecodeResult DecodeContainer(std::span<const uint8_t> data) {
    DecodeResult result;
    if (data.size() < 4) return result;
    const int32_t first = ReadInt32LE(data.data());
    int64_t length;
    size_t streamOffset;
    if (first == FileManager::kContainerMagic) {
        if (data.size() < 8) {
            LogDecompressFailure("the container ends before its length");
            result.status = DecodeStatus::Damaged;
            return result;
        }
        length = ReadInt32LE(data.data() + 4);
        streamOffset = 8;
    } else {
        // Without the magic number the first four bytes are taken as the length. Plain text gets
        // this far too, with its first four characters read as a number, so the warning appears
        // for ordinary uncompressed files as well.
        length = first;
        streamOffset = 4;
        Logger::LogWarning("DECOMPRESSING " + std::to_string(length) + " BYTES, this is most likely not compressed");
    }
    const bool withMagic = streamOffset == 8;
    std::span<const uint8_t> stream = data.subspan(streamOffset);
    // Without the magic, only a GZip stream at offset 4 makes the bytes a container.
    if (!HasGzipMagic(stream)) {
        LogDecompressFailure("the data is not a GZip stream");
        // After the magic number a missing GZip header is damage; without it, the bytes may simply
        // be text.
        result.status = withMagic ? DecodeStatus::Damaged : DecodeStatus::NotContainer;
        return result;
    }
    // This must precede the cast to size_t below, which would turn a negative length into a huge
    // one. The form without the magic number has a limit of its own.
    if (length < 0 || length > FileManager::kMaxTextBytes ||
        (!withMagic && length > FileManager::kOlderFormMaxLength)) {
        LogDecompressFailure("the announced length " + std::to_string(length) + " is out of range");
        result.status = DecodeStatus::Damaged;
        return result;
    }
    std::string error;
    if (!InflateExact(stream, static_cast<size_t>(length), result.text, error)) {
        LogDecompressFailure(error);
        // Inflation may have left partial output behind; it is dropped so that a damaged result
        // carries no text.
        result.text.clear();
        result.status = DecodeStatus::Damaged;
        return result;
    }
    result.status = DecodeStatus::Ok;
    return result;
}

std::string BackupTimeStamp() {
    platform::DateTime now = platform::DateTime::Now();
    char buf[32];
    // The hour is not zero-padded, unlike the other fields: 7:08:09 ends in "_7_08_09". Names from
    // one day therefore do not sort strictly by time, as "_10" comes before "_7".
    std::snprintf(buf, sizeof buf, "_%02d_%02d_%02d_%d_%02d_%02d", now.Year() % 100, now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return buf;
}

std::string ShownName(std::string_view name) {
    std::string shown;
    // Keeps a refused name printable in the log: at most 200 bytes of it, with each NUL written as
    // a visible \0.
    for (char ch : name.substr(0, 200)) shown += (ch == '\0') ? std::string("\\0") : std::string(1, ch);
    return shown;
}

// The logging form of IsValidFileName, used wherever a caller's name is about to become part of a
// path.
bool CheckFileName(std::string_view name) {
    if (FileManager::IsValidFileName(name)) return true;
    Logger::LogError("Refused file name \"" + ShownName(name) + "\": a file name is a plain name of 1 to " +
                     std::to_string(FileManager::kMaxFileNameLength) +
                     " bytes without \"/\", \"\\\", NUL, \".\" or \"..\"");
    return false;
}

bool IsMemoryType(FileManager::FileType type) {
    return type == FileManager::FileType::LevelMemoryUndoSave || type == FileManager::FileType::LevelMemoryRedoSave ||
           type == FileManager::FileType::LevelMemoryRefreshSave;
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    // Load later needs the text without a byte order mark. The bytes are copied, so the originals
    // stay available for the container check.
    return FileSystem::StripBom(std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// ---- events ----

int FileManager::ErrorEvent::AddListener(Handler handler) {
    // Ids come from a running counter instead of the list position, so removing one listener does
    // not change the id of another.
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void FileManager::ErrorEvent::RemoveListener(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void FileManager::ErrorEvent::RemoveAllListeners() { handlers_.clear(); }

void FileManager::ErrorEvent::Invoke(const ErrorData& data) const {
    // A copy, so that a listener may remove itself.
    std::vector<std::pair<int, Handler>> handlers = handlers_;
    // Because the copy is walked, a listener added during the call waits for the next event, and
    // one removed during it is still called this time. Empty handlers are skipped.
    for (const auto& h : handlers) {
        if (h.second) h.second(data);
    }
}

// ---- folders ----

void FileManager::SetResourcesRoot(const std::string& folder) {
    std::string& current = ResourcesRootOverride();
    std::vector<std::string> overlays = engine::Resources::OverlayRoots();
    // The previous root is taken out of the overlays first; otherwise its resources would still be
    // found after a change of root.
    if (!current.empty()) std::erase(overlays, current);
    current = folder;
    // The new root goes to the front of the overlay list. The data path itself is not added, nor
    // is an empty folder, which only resets the root.
    if (!folder.empty() && folder != engine::Application::DataPath()) overlays.insert(overlays.begin(), folder);
    engine::Resources::SetOverlayRoots(std::move(overlays));
}

std::string FileManager::ResourcesRoot() {
    const std::string& root = ResourcesRootOverride();
    return root.empty() ? engine::Application::DataPath() : root;
}

std::string FileManager::GameSaveFilesPath() {
    return FileSystem::Combine(engine::Application::PersistentDataPath(), std::string(saveFilesFolder));
}

// Guards the deleting methods. For a type without its own folder GetPath returns the bare root, so
// DeleteDirectory would remove everything under it. A type given a folder in GetPath has to be
// listed here too before its files can be deleted.
bool FileManager::HasOwnFolder(FileType fileType) {
    switch (fileType) {
        case FileType::LevelSave:
        case FileType::DailyLevelSave:
        case FileType::LevelBackupSave:
        case FileType::LevelClipboardSave:
        case FileType::LevelEditorProfileSave:
        case FileType::EnvironmentSave:
        case FileType::GameSplineSave:
        case FileType::AssistantGameSplineSave: return true;
        default: return false;
    }
}

std::string FileManager::GetPath(DirectoryType directoryType, FileType fileType) {
    std::string base;
    switch (directoryType) {
        case DirectoryType::ResourcesDirectory: base = ResourcesRoot(); break;
        case DirectoryType::GameDirectory: base = GameSaveFilesPath(); break;
        // Memory has no path and yields an empty string, so callers sort it out before they build
        // a file name.
        default: return std::string();
    }
    std::string_view folder;
    switch (fileType) {
        case FileType::LevelSave: folder = levelFilesFolderPath; break;
        case FileType::DailyLevelSave: folder = dailyLevelFilesFolderPath; break;
        case FileType::LevelBackupSave: folder = levelBackupFolder; break;
        case FileType::LevelClipboardSave: folder = clipboardFolder; break;
        case FileType::LevelEditorProfileSave: folder = profileFolderPath; break;
        case FileType::EnvironmentSave: folder = environmentFilesFolderPath; break;
        case FileType::GameSplineSave: folder = gameSplineSaveFolderPath; break;
        case FileType::AssistantGameSplineSave: folder = assistantGameSplineSaveFolderPath; break;
        default: return base;
    }
    return base + "/" + std::string(folder);
}

// Gives folders relative to the resource system, without the root. Backups, clipboard and profiles
// have none, and CurvyPrefab is known here but not in GetPath.
std::optional<std::string> FileManager::GetResourcesPath(FileType fileType) {
    switch (fileType) {
        case FileType::LevelSave: return std::string(levelFilesFolderPath);
        case FileType::DailyLevelSave: return std::string(dailyLevelFilesFolderPath);
        case FileType::EnvironmentSave: return std::string(environmentFilesFolderPath);
        case FileType::GameSplineSave: return std::string(gameSplineSaveFolderPath);
        case FileType::CurvyPrefab: return std::string(splinesResourcesFolder);
        default: return std::nullopt;
    }
}

bool FileManager::IsValidFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength) return false;
    if (name == "." || name == "..") return false;
    // The length 3 is needed because the literal contains a NUL; without it the view would end
    // there and NUL would not be searched for.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Stricter than IsValidFileName, for names a person types: it also refuses blanks, control
// characters and every dot. It returns the message to show, or an empty string when the name is
// accepted. The first broken rule decides the message.
std::string FileManager::TypedNameRefusal(std::string_view name) {
    if (name.empty()) return "A name is needed.";
    if (name.find_first_not_of(" \t") == std::string_view::npos) return "A name cannot be blank.";
    if (name.size() > kMaxFileNameLength)
        return "A name has at most " + std::to_string(kMaxFileNameLength) + " characters.";
    if (name.find_first_of("/\\") != std::string_view::npos) return "A name cannot contain \"/\" or \"\\\".";
    for (char c : name) {
        // The cast to unsigned keeps UTF-8 bytes from 0x80 up from being negative and so mistaken
        // for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "A name cannot contain control characters.";
    }
    if (name.find('.') != std::string_view::npos) return "A name cannot contain \".\".";
    return {};
}

// ---- container ----

std::optional<std::vector<uint8_t>> FileManager::Compress(std::string_view text) {
    // The size is checked before it is narrowed to the int32 stored in the header and to zlib's
    // own counters.
    if (static_cast<int64_t>(text.size()) > kMaxTextBytes) {
        Logger::LogError("Text of " + std::to_string(text.size()) + " bytes is too large to store (limit " +
                         std::to_string(kMaxTextBytes) + ")");
        return std::nullopt;
    }
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        Logger::LogException("The compressor could not start");
        return std::nullopt;
    }
    // Eight bytes for the header plus zlib's upper bound for the stream, which lets the single
    // deflate call below finish without growing the buffer.
    std::vector<uint8_t> out(8 + deflateBound(&zs, static_cast<uLong>(text.size())));
    WriteInt32LE(out.data(), kContainerMagic);
    WriteInt32LE(out.data() + 4, static_cast<int32_t>(text.size()));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data() + 8;
    zs.avail_out = static_cast<uInt>(out.size() - 8);
    int rc = deflate(&zs, Z_FINISH);
    const size_t written = out.size() - 8 - zs.avail_out;
    deflateEnd(&zs);
    // Anything but Z_STREAM_END means that the stream is incomplete, and a partial container is
    // not handed out.
    if (rc != Z_STREAM_END) {
        Logger::LogException("Compression failed (code " + std::to_string(rc) + ")");
        return std::nullopt;
    }
    out.resize(8 + written);
    return out;
}

// Accepts containers only. Unlike Load it does not fall back to plain text, so uncompressed input
// gives nullopt.
std::optional<std::string> FileManager::Decompress(std::span<const uint8_t> compressed) {
    DecodeResult r = DecodeContainer(compressed);
    if (r.status != DecodeStatus::Ok) return std::nullopt;
    return std::move(r.text);
}

std::optional<std::string> FileManager::Load(std::span<const uint8_t> byteAsset,
                                             const std::optional<std::string>& textAsset) {
    // An exception while decoding, such as a failed allocation, is logged and then treated like
    // "not a container": the text form is tried next.
    try {
        DecodeResult r = DecodeContainer(byteAsset);
        if (r.status == DecodeStatus::Ok) return std::move(r.text);
        if (r.status == DecodeStatus::Damaged) {
            // The bytes are a container: reading them as text would hand binary data on.
            Logger::LogError("The file is a damaged level-file container and is not read");
            return std::nullopt;
        }
        Logger::Log(kFallbackMessage);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        Logger::Log(kFallbackMessage);
    }
    if (!textAsset) {
        Logger::LogException("The file holds neither a container nor text");
        return std::nullopt;
    }
    return textAsset;
}

// ---- files ----

bool FileManager::Save(const std::string& fileName, std::string_view content, DirectoryType directoryType,
                       FileType fileType, bool overrideFile) {
    // Snapshots branch off before the file name check, since their level name is a key and does
    // not become part of a path.
    if (directoryType == DirectoryType::Memory) return SaveToMemory(fileName, content, fileType);
    if (directoryType != DirectoryType::ResourcesDirectory && directoryType != DirectoryType::GameDirectory) {
        Logger::LogError("Unknown directory kind " + std::to_string(static_cast<int>(directoryType)));
        return false;
    }
    if (!CheckFileName(fileName)) return false;
    const std::string folder = GetPath(directoryType, fileType);
    if (!FileSystem::CreateDirectories(folder)) {
        Logger::LogException("Could not create the folder " + folder);
        return false;
    }
    std::string name = fileName;
    // The stamp is added after the check, so each backup gets its own file unless two fall in the
    // same second.
    if (fileType == FileType::LevelBackupSave) name += BackupTimeStamp();
    const std::string path = folder + "/" + name + std::string(levelFileExtension);
    if (!overrideFile && FileSystem::Exists(path)) {
        // A backup of the same level in the same second: the one there is kept and nobody is
        // asked (the overwrite question is meant for level files).
        if (fileType == FileType::LevelBackupSave) {
            Logger::Log("Backup " + name + " exists already; not written again");
            return false;
        }
        // The event carries the path and the full content, so a listener has what it needs to
        // react. Save itself still writes nothing and returns false.
        onExistsFileNotOverrideEvent.Invoke(ErrorData{path, std::string(content), directoryType, fileType});
        return false;
    }
    bool written;
    if (compressLevelSave) {
        // Compression finishes before the file is touched; if it fails, an existing file keeps its
        // old content.
        std::optional<std::vector<uint8_t>> bytes = Compress(content);
        if (!bytes) return false;
        written = FileSystem::WriteAllBytes(path, *bytes);
    } else {
        written = FileSystem::WriteAllText(path, content, false);
    }
    if (!written) {
        Logger::LogException("Could not write " + path);
        return false;
    }
    return true;
}

std::optional<std::string> FileManager::Load(const std::string& fileName, DirectoryType directoryType,
                                             FileType fileType) {
    if (directoryType == DirectoryType::Memory) {
        if (ExistsLavelSaveInMemory(fileName, fileType)) return GetLevelSaveInMemory(fileName, fileType);
        return std::nullopt;
    }
    if (directoryType != DirectoryType::ResourcesDirectory && directoryType != DirectoryType::GameDirectory) {
        Logger::LogError("Unknown directory kind " + std::to_string(static_cast<int>(directoryType)));
        return std::nullopt;
    }
    if (!CheckFileName(fileName)) return std::nullopt;
    const std::string path = GetPath(directoryType, fileType) + "/" + fileName + std::string(levelFileExtension);
    // While the game is playing, resources come through the engine's resource system, which
    // follows the overlays set by SetResourcesRoot. Otherwise the same file is read directly from
    // disk with its extension.
    if (directoryType == DirectoryType::ResourcesDirectory && engine::Application::IsPlaying()) {
        std::optional<std::string> folder = GetResourcesPath(fileType);
        std::optional<std::vector<uint8_t>> bytes;
        if (folder) bytes = engine::Resources::LoadBytes(*folder + "/" + fileName);
        // A file type without a resources folder ends here as well and is reported as a missing
        // file.
        if (!bytes) {
            onFileNotExistsEvent.Invoke(ErrorData{path, fileName, directoryType, fileType});
            return std::nullopt;
        }
        // Both readings are passed on: the raw bytes for the container check, and the text for
        // files that turn out not to be containers.
        std::optional<std::string> text = Load(*bytes, AsText(*bytes));
        if (!text) Logger::LogError("The resource " + *folder + "/" + fileName + " could not be read");
        return text;
    }
    if (!FileSystem::IsFile(path)) {
        onFileNotExistsEvent.Invoke(ErrorData{path, fileName, directoryType, fileType});
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    // The file exists but could not be read, so this is logged as an error and the missing-file
    // event is not raised.
    if (!bytes) {
        Logger::LogException("Could not read " + path);
        return std::nullopt;
    }
    std::optional<std::string> text = Load(*bytes, AsText(*bytes));
    if (!text) Logger::LogError("The file " + path + " could not be read");
    return text;
}

std::vector<std::string> FileManager::GetFileNames(DirectoryType directoryType, FileType fileType) {
    std::vector<std::string> names;
    if (directoryType == DirectoryType::GameDirectory) {
        const std::string folder = GetPath(directoryType, fileType);
        if (!FileSystem::IsDirectory(folder)) return names;
        for (std::string& file : FileSystem::ListFiles(folder, levelFileExtension)) {
            file.resize(file.size() - levelFileExtension.size());
            // A file whose whole name is the extension leaves an empty string, which Load would
            // refuse, so it is not listed.
            if (!file.empty()) names.push_back(std::move(file));
        }
    } else if (directoryType == DirectoryType::ResourcesDirectory) {
        // Resource types without a folder give an empty list, as do a missing game folder and the
        // Memory directory.
        std::optional<std::string> folder = GetResourcesPath(fileType);
        if (folder) names = engine::Resources::List(*folder);
    }
    return names;
}

bool FileManager::Remove(const std::string& fileName, DirectoryType directoryType, FileType fileType,
                         const std::string& ext) {
    if (directoryType == DirectoryType::Memory) return false;
    if (directoryType != DirectoryType::ResourcesDirectory && directoryType != DirectoryType::GameDirectory) {
        return false;
    }
    if (!HasOwnFolder(fileType)) {
        Logger::LogError("Refused to delete \"" + ShownName(fileName) + "\": file type " +
                         std::to_string(static_cast<int>(fileType)) + " has no folder of its own");
        return false;
    }
    // The extension comes from the caller, so the joined name is checked too: an ext of "/x" would
    // otherwise lead into another folder, and a long one could exceed the length limit.
    if (!CheckFileName(fileName) || !CheckFileName(fileName + ext)) return false;
    const std::string folder = GetPath(directoryType, fileType);
    const std::string path = folder + "/" + fileName + ext;
    if (!FileSystem::IsDirectory(folder)) {
        Logger::LogException("Could not find a part of the path " + path);
        return false;
    }
    // Only files are deleted here; a folder that happens to bear the name is refused with its own
    // message.
    if (FileSystem::IsDirectory(path)) {
        Logger::LogException("Refused to delete the folder " + path);
        return false;
    }
    if (!FileSystem::DeleteFile(path)) {
        Logger::LogException("Could not delete " + path);
        return false;
    }
    return true;
}

bool FileManager::Remove(const std::string& fileName, DirectoryType directoryType, FileType fileType) {
    return Remove(fileName, directoryType, fileType, std::string(levelFileExtension));
}

bool FileManager::DeleteDirectory(DirectoryType directoryType, FileType fileType) {
    if (directoryType != DirectoryType::ResourcesDirectory && directoryType != DirectoryType::GameDirectory) {
        return false;
    }
    // Without this test a type that has no folder would resolve to the root and take every other
    // type's files with it.
    if (!HasOwnFolder(fileType)) {
        Logger::LogError("Refused to delete the folder of file type " + std::to_string(static_cast<int>(fileType)) +
                         ": it has no folder of its own");
        return false;
    }
    const std::string folder = GetPath(directoryType, fileType);
    if (!FileSystem::IsDirectory(folder)) {
        Logger::LogException("Could not find a part of the path " + folder);
        return false;
    }
    if (!FileSystem::DeleteDirectory(folder)) {
        Logger::LogException("Could not delete the folder " + folder);
        return false;
    }
    return true;
}

// ---- editor snapshots ----

bool FileManager::SaveToMemory(const std::optional<std::string>& levelName, std::string_view content,
                               FileType fileType) {
    LevelEditorMemory& memory = LevelEditorMemory::Instance();
    auto backup = LevelEditorMemory::LevelBackup::CreateNew(levelName, std::string(content));
    // Undo and redo snapshots are stored through the same call; the two types differ only when
    // they are looked up or read back.
    if (fileType == FileType::LevelMemoryUndoSave || fileType == FileType::LevelMemoryRedoSave) {
        memory.CreateBackupToMemory(std::move(backup));
    } else if (fileType == FileType::LevelMemoryRefreshSave) {
        memory.CreateRefreshBackup(std::move(backup));
    }
    return true;
}

bool FileManager::ExistsLavelSaveInMemory(const std::optional<std::string>& levelName, FileType fileType) {
    if (!IsMemoryType(fileType)) return false;
    const LevelEditorMemory& memory = LevelEditorMemory::Instance();
    switch (fileType) {
        case FileType::LevelMemoryUndoSave: return memory.ExistsUndo(levelName);
        case FileType::LevelMemoryRedoSave: return memory.ExistsRedo(levelName);
        // The type check at the top leaves only three kinds, so the default case is the refresh
        // snapshot.
        default: return memory.ExistsRefreshBackup(levelName);
    }
}

std::optional<std::string> FileManager::GetLevelSaveInMemory(const std::optional<std::string>& levelName,
                                                             FileType fileType) {
    // Undo, Redo and Refresh below take no level name, so this lookup is what ties the snapshot to
    // the requested level. It has to run before any of them.
    if (!ExistsLavelSaveInMemory(levelName, fileType)) return std::nullopt;
    LevelEditorMemory& memory = LevelEditorMemory::Instance();
    std::optional<LevelEditorMemory::LevelBackup> backup;
    switch (fileType) {
        case FileType::LevelMemoryUndoSave: backup = memory.Undo(); break;
        case FileType::LevelMemoryRedoSave: backup = memory.Redo(); break;
        default: backup = memory.Refresh(); break;
    }
    if (!backup) return std::nullopt;
    return std::move(backup->content);
}

}  // namespace tilehop
