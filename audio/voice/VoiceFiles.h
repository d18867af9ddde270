#pragma once
// Where the player's recorded voices live and which of them count as recorded.
//
// A voice's file is the persistent data folder + "/Voice/" + the VoiceType's name from its
// name table + ".wav"; no other name is ever made, so nothing from outside reaches a path.
// The folder is created owner-only (0700); ClipFileSaver writes the files 0600.
//
// A voice is recorded when its type is in the save's list (SaveManager::ExistsVoiceMakers).
// CheckVoiceFiles aligns that list with the folder: a voice whose file is missing or does not
// read as a playable WAV (half written, cut short, not a WAV: the reader refuses it and logs
// why) is taken off the list; one whose file reads is added. The list is changed in memory
// only; it reaches storage with the next save of its section.
//
// For the run's audio: CheckVoiceFiles, then RecordedVoices / RecordedJumpVoices (ascending
// type order), each loaded with NativeSourceManager::Load(type) from PathOf(type).
#include <optional>
#include <string>
#include <vector>

#include "core/model/VoiceType.h"

namespace tilehop {

class VoiceFiles {
  public:
    static constexpr const char* kFolderName = "Voice";

    // Every VoiceType in ascending numeric order.
    static const std::vector<VoiceType>& AllTypes();
    // The persistent data folder + "/Voice/".
    static std::string Folder();
    // The type's name + ".wav".
    static std::string FileName(VoiceType type);
    static std::string PathOf(VoiceType type);
    // The voice type of a file name made by FileName ("Jump001.wav"), else none.
    static std::optional<VoiceType> FromFileName(const std::string& fileName);
    // Creates the folder owner-only (0700; an existing folder open to others is closed).
    // False (logged) when it cannot.
    static bool EnsureFolder();

    static bool IsJumpVoice(VoiceType type);
    static bool Exists(VoiceType type);
    // The file exists and decodes to at least one sample; a broken file is logged.
    static bool IsReadable(VoiceType type);
    // Removes the file; true when it is gone afterwards.
    static bool Delete(VoiceType type);

    // Aligns the save's list with the readable files (see above); nothing without a save
    // manager. Returns whether the list changed.
    static bool CheckVoiceFiles();
    static bool IsRecorded(VoiceType type);
    static std::vector<VoiceType> RecordedVoices();
    static std::vector<VoiceType> RecordedJumpVoices();
};

}  // namespace tilehop
