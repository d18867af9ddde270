#pragma once
// The store of the game's text documents other than the player's save: level files, daily
// track files, environment files, the level editor's backups, clipboard and key-binding
// profile, and spline files. Every stored file is named "<name>.bytes" and holds the text in
// a small container:
//
//   offset 0  int32 LE  magic 0x00CAFFEE (bytes EE FF CA 00)
//   offset 4  int32 LE  byte count of the text's UTF-8 encoding (no byte-order mark)
//   offset 8  ...       one GZip stream of those bytes
//
// The reader also accepts the older form without the magic (length at offset 0, GZip from
// offset 4) and falls back to the bytes as plain text when they are no container at all.
//
// Where the folders are on this desktop build:
//   ResourcesDirectory  ResourcesRoot(): the packaged resource tree (Application::DataPath())
//                       unless SetResourcesRoot() points the store at a writable mirror, which
//                       is then layered over the packaged resources, so that what the level
//                       editor writes there is what the game loads and lists next.
//   GameDirectory       Application::PersistentDataPath() + "/SaveFiles".
//   Memory              no folder: the level editor's undo, redo and refresh snapshots, kept
//                       by LevelEditorMemory.
//
// File names handed in are plain names (no folder, no extension); names that could change
// the path are refused. All operations are static and report failures as false or none with
// a logged message; none throws.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tilehop {

class FileManager {
  public:
    enum class DirectoryType : int32_t {
        ResourcesDirectory = 0,
        GameDirectory = 1,
        Memory = 2,
    };

    enum class FileType : int32_t {
        None = 0,
        LevelSave = 1,
        DailyLevelSave = 2,
        LevelBackupSave = 3,
        LevelClipboardSave = 4,
        LevelMemoryUndoSave = 5,
        LevelMemoryRedoSave = 6,
        LevelMemoryRefreshSave = 7,
        LevelEditorProfileSave = 8,
        EnvironmentSave = 9,
        GameSplineSave = 10,
        AssistantGameSplineSave = 11,
        CurvyPrefab = 12,
    };

    struct ErrorData {
        std::string path;     // the full file path
        std::string content;  // the text being saved, or the file name of a missing file
        DirectoryType directoryType = DirectoryType::ResourcesDirectory;
        FileType fileType = FileType::None;
    };

    // A list of listeners. Raising it with no listener does nothing.
    class ErrorEvent {
      public:
        using Handler = std::function<void(const ErrorData&)>;
        int AddListener(Handler handler);
        void RemoveListener(int id);
        void RemoveAllListeners();
        void Invoke(const ErrorData& data) const;

      private:
        std::vector<std::pair<int, Handler>> handlers_;
        int nextId_ = 1;
    };

    // Folder names.
    static constexpr std::string_view environmentFilesFolderPath = "EnvironmentSaveFiles";
    static constexpr std::string_view levelFilesFolderPath = "LevelSaveFiles";
    static constexpr std::string_view dailyLevelFilesFolderPath = "DailyLevelSaveFiles";
    static constexpr std::string_view gameSplineSaveFolderPath = "GameSplineSaveFiles";
    static constexpr std::string_view assistantGameSplineSaveFolderPath = "AssistantGameSplineSaveFiles";
    static constexpr std::string_view splinesResourcesFolder = "Splines";
    // The resources folder of spline templates, by the name the level editor reads it by.
    static constexpr std::string_view curvyFilesFolderPath = splinesResourcesFolder;
    static constexpr std::string_view resources = "Resources";
    static constexpr std::string_view profileFolderPath = "Profile";
    static constexpr std::string_view levelBackupFolder = "Backups";
    static constexpr std::string_view clipboardFolder = "Clipboards";
    static constexpr std::string_view saveFilesFolder = "SaveFiles";

    // Files are always written as containers.
    static constexpr bool compressLevelSave = true;
    static constexpr std::string_view levelFileExtension = ".bytes";

    static constexpr int32_t kContainerMagic = 0x00CAFFEE;
    // The largest text the store writes or reads back (UTF-8 bytes).
    static constexpr int64_t kMaxTextBytes = 64LL * 1024 * 1024;
    // Files in the older form that announce more than this are not read as containers.
    static constexpr int64_t kOlderFormMaxLength = 1'069'218'683;
    static constexpr size_t kMaxFileNameLength = 128;

    // Raised when Save finds the file present and may not replace it.
    static ErrorEvent onExistsFileNotOverrideEvent;
    // Raised when Load finds no file or resource of that name.
    static ErrorEvent onFileNotExistsEvent;

    // The base folder of ResourcesDirectory. Empty (the default) means the packaged resource
    // root. Another folder is layered over the packaged resources for reads and listings.
    static void SetResourcesRoot(const std::string& folder);
    static std::string ResourcesRoot();
    // Application::PersistentDataPath() + "/SaveFiles".
    static std::string GameSaveFilesPath();

    // Writes the text as "<folder>/<fileName>.bytes" (a time stamp "_yy_MM_dd_H_mm_ss" is
    // appended to backup names). False when the file exists and overrideFile is off (the
    // file is untouched and onExistsFileNotOverrideEvent is raised; a backup of the same
    // second is skipped without the event), for a refused name or on a write failure. Memory
    // types become editor snapshots.
    static bool Save(const std::string& fileName, std::string_view content, DirectoryType directoryType,
                     FileType fileType, bool overrideFile);

    // Reads a stored text back. Resources are read through the engine's resources while the
    // game runs, from disk otherwise. None when missing (onFileNotExistsEvent is raised), for
    // a refused name, or when the file is a damaged container.
    static std::optional<std::string> Load(const std::string& fileName, DirectoryType directoryType, FileType fileType);
    // Opens a container, else falls back to the plain text. None when the bytes are a
    // damaged container, or when they are none and there is no text either.
    static std::optional<std::string> Load(std::span<const uint8_t> byteAsset,
                                           const std::optional<std::string>& textAsset);

    // Builds the container. None for a text above kMaxTextBytes or a compressor failure.
    static std::optional<std::vector<uint8_t>> Compress(std::string_view text);
    // Opens the container or its older form; none (logged) for anything else.
    static std::optional<std::string> Decompress(std::span<const uint8_t> compressed);

    // The base folder of the kind, then "/" and the type's folder; the base folder alone for
    // types without one; "" for Memory.
    static std::string GetPath(DirectoryType directoryType, FileType fileType);
    // The type's folder among the packaged resources.
    static std::optional<std::string> GetResourcesPath(FileType fileType);
    // True for the types that have a folder of their own under the base folder.
    static bool HasOwnFolder(FileType fileType);

    // Names (without ".bytes") of the files of that type, sorted by byte order. Resources
    // list the packaged folder of the type; Memory lists nothing.
    static std::vector<std::string> GetFileNames(DirectoryType directoryType, FileType fileType);

    // Deletes "<GetPath>/<fileName><ext>". True also when the folder exists but the file does
    // not. Only inside the folder of a type that has one; false for Memory.
    static bool Remove(const std::string& fileName, DirectoryType directoryType, FileType fileType,
                       const std::string& ext);
    static bool Remove(const std::string& fileName, DirectoryType directoryType, FileType fileType);
    // Deletes the type's folder with everything in it. Only for types with a folder of their
    // own; false for Memory.
    static bool DeleteDirectory(DirectoryType directoryType, FileType fileType);

    // The level editor's in-memory snapshots of a level (undo, redo and refresh types). The
    // name none is a level that was never named (it differs from "").
    static bool ExistsLavelSaveInMemory(const std::optional<std::string>& levelName, FileType fileType);
    // Takes the snapshot by its undo, redo or refresh step and returns its text.
    static std::optional<std::string> GetLevelSaveInMemory(const std::optional<std::string>& levelName,
                                                           FileType fileType);
    // An undo or redo type lands in the undo list, the refresh type in the refresh slot; other
    // types store nothing. Always true.
    static bool SaveToMemory(const std::optional<std::string>& levelName, std::string_view content, FileType fileType);

    // Scene objects are not stored by this build.
    template <class T>
    static bool SavePrefab(const std::string&, const T&, FileType) {
        return false;
    }

    // A plain file name: 1..kMaxFileNameLength bytes, no "/", "\\" or NUL, not "." or "..".
    static bool IsValidFileName(std::string_view name);
    // Why a name typed for a level (new, save as, rename) is refused; "" when it is fine. On
    // top of the plain-name rule it refuses blank names, control characters and any ".": the
    // listings cut names at the first extension, so "lab.v2" would list as "lab".
    static std::string TypedNameRefusal(std::string_view name);

    FileManager() = delete;
};

}  // namespace tilehop
