/*
 * Ties each voice type to one WAV file in the voice folder and keeps the save's list of recorded
 * voices in step with those files. CheckVoiceFiles is the link between the two: it tests the files
 * and corrects the list. IsRecorded and the lists built on it read only the save, so they notice a
 * file that was added or deleted only after CheckVoiceFiles has run.
 */
#include "audio/voice/VoiceFiles.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/audio/WavReader.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"

namespace tilehop {

const std::vector<VoiceType>& VoiceFiles::AllTypes() {
    // Built once, on the first call, and sorted by enum value, so the order does not depend on how
    // the name table is arranged.
    static const std::vector<VoiceType> types = [] {
        std::vector<VoiceType> t;
        for (const auto& entry : kVoiceTypeNames) t.push_back(entry.value);
        std::sort(t.begin(), t.end());
        return t;
    }();
    return types;
}

// Ends with a slash, which PathOf relies on when it appends the file name.
std::string VoiceFiles::Folder() { return engine::Application::PersistentDataPath() + "/" + kFolderName + "/"; }

std::string VoiceFiles::FileName(VoiceType type) { return std::string(ToName(type)) + ".wav"; }

std::string VoiceFiles::PathOf(VoiceType type) { return Folder() + FileName(type); }

// Compares against the names FileName builds, so both directions always agree. The match is exact,
// including upper and lower case.
std::optional<VoiceType> VoiceFiles::FromFileName(const std::string& fileName) {
    for (VoiceType t : AllTypes()) {
        if (FileName(t) == fileName) return t;
    }
    return std::nullopt;
}

bool VoiceFiles::EnsureFolder() {
    const std::string folder = Folder();
    if (!engine::FileSystem::CreateDirectories(folder, true)) {
        Logger::LogError("Voice files: cannot create the folder " + folder);
        return false;
    }
    // A folder left open to others by an earlier build is closed again (a real folder only,
    // never what a link points to).
    struct stat st {};
    // The mask 077 selects the permission bits of group and others: 0755 leaves 055 and is
    // tightened, while 0700 leaves 0 and is not touched.
    if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0) {
        ::chmod(folder.c_str(), 0700);
    }
    return true;
}

// Decided by the type's name alone, so renaming a type in the name table can move it into or out
// of the jump voices.
bool VoiceFiles::IsJumpVoice(VoiceType type) { return ToName(type).find("Jump") != std::string_view::npos; }

bool VoiceFiles::Exists(VoiceType type) { return engine::FileSystem::IsFile(PathOf(type)); }

// Decodes the file instead of trusting that it exists, so a damaged or empty one does not count as
// a voice. A missing file returns early, without an error logged here.
bool VoiceFiles::IsReadable(VoiceType type) {
    if (!Exists(type)) return false;
    auto decoded = engine::WavReader::ReadFile(PathOf(type));
    if (decoded && decoded->frames > 0) return true;
    if (decoded) Logger::LogError("Voice files: " + PathOf(type) + " holds no samples; it is not a recorded voice");
    return false;
}

bool VoiceFiles::Delete(VoiceType type) { return engine::FileSystem::DeleteFile(PathOf(type)); }

bool VoiceFiles::CheckVoiceFiles() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    // A reference, so the edits below change the save's own list in memory. This method does not
    // store the save; the return value tells the caller whether the list changed.
    std::vector<VoiceType>& list = save->ExistsVoiceMakers();
    bool changed = false;
    for (VoiceType type : AllTypes()) {
        const bool listed = std::find(list.begin(), list.end(), type) != list.end();
        const bool readable = IsReadable(type);
        if (!readable && listed) {
            // Removes every entry of the type, so duplicates in the list go too.
            list.erase(std::remove(list.begin(), list.end(), type), list.end());
            changed = true;
        } else if (readable && !listed) {
            list.push_back(type);
            changed = true;
        }
    }
    return changed;
}

bool VoiceFiles::IsRecorded(VoiceType type) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    const std::vector<VoiceType>& list = save->ExistsVoiceMakers();
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::vector<VoiceType> VoiceFiles::RecordedVoices() {
    std::vector<VoiceType> out;
    // Walks AllTypes and not the saved list, so the result has a fixed order, whichever voice was
    // recorded first.
    for (VoiceType type : AllTypes()) {
        if (IsRecorded(type)) out.push_back(type);
    }
    return out;
}

std::vector<VoiceType> VoiceFiles::RecordedJumpVoices() {
    std::vector<VoiceType> out;
    for (VoiceType type : RecordedVoices()) {
        if (IsJumpVoice(type)) out.push_back(type);
    }
    return out;
}

}  // namespace tilehop
