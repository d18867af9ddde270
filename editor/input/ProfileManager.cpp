/*
 * Keeps the key-binding profile in memory and in step with its file. LoadProfile reads the file,
 * or falls back to generated defaults and saves them, then announces the lists. The two setters
 * edit one list each and end in Changed, which saves and announces in the same way. A reset works
 * through the file instead: it is deleted and the editor scene is loaded again.
 */
#include "editor/input/ProfileManager.h"

#include <algorithm>

#include "core/gui/GuiPanelManager.h"
#include "core/gui/files/SurePopup.h"
#include "core/save/FileManager.h"
#include "core/util/Logger.h"
#include "editor/input/InputBindingDefaults.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

constexpr const char* kMagenta = "ff00ff";
constexpr const char* kYellow = "ffff00";
constexpr auto kDirectory = FileManager::DirectoryType::GameDirectory;
constexpr auto kType = FileManager::FileType::LevelEditorProfileSave;

// An action without a known name is shown by its number, so the log line still identifies it.
std::string ActionName(LevelEditorActionType action) {
    const std::string_view name = ToName(action);
    return name.empty() ? std::to_string(static_cast<int>(action)) : std::string(name);
}

}  // namespace

ProfileManager& ProfileManager::Instance() {
    if (!instance_) instance_ = std::make_unique<ProfileManager>();
    return *instance_;
}

void ProfileManager::ResetInstance() { instance_.reset(); }

// Leaves a usable profile on each path: an absent or empty file and an invalid one both end with
// the defaults in memory and a save of them. The events come last, when profile_ is final.
void ProfileManager::LoadProfile() {
    Logger::Log("LoadProfile", kMagenta);
    const std::optional<std::string> text = FileManager::Load(kFileName, kDirectory, kType);
    if (!text || text->empty()) {
        GenerateDefaultProfileFromInputManager(LevelEditorInputManager::Instance());
        SaveProfile();
    } else {
        std::string why;
        if (std::optional<Profile> read = ProfileJson::Read(*text, &why)) {
            profile_ = std::move(*read);
        } else {
            Logger::LogError(std::string("The key-binding profile is not valid (") + why + "): kept as " +
                             kBadFileName + ", the default bindings are used");
            // The unreadable text has to be stored under the other name first, because SaveProfile
            // below writes over the original file.
            FileManager::Save(kBadFileName, *text, kDirectory, kType, true);
            GenerateDefaultProfileFromInputManager(LevelEditorInputManager::Instance());
            SaveProfile();
        }
    }
    // Set before the events so that a listener asking Loaded() already gets true.
    loaded_ = true;
    OnProfileLoaded.Invoke();
    OnProfileChanged.Invoke(profile_.userActionsWithKeys, profile_.userActionsWithEngineInputs);
}

void ProfileManager::SaveProfile() {
    Logger::Log("SaveProfile", kMagenta);
    const std::string json = ProfileJson::Write(profile_);
    Logger::Log("serialized profile");
    Logger::Log(json);
    FileManager::Save(kFileName, json, kDirectory, kType, true);
    OnProfileSaved.Invoke();
}

// Only replaces the lists in memory; saving and announcing are left to the caller, as LoadProfile
// does. The manager's lists are copied, so later edits of the profile do not alter its defaults.
void ProfileManager::GenerateDefaultProfileFromInputManager(const LevelEditorInputManager* manager) {
    Logger::Log("GenerateDefaultProfileFromInputManager", kMagenta);
    if (manager != nullptr) {
        profile_.userActionsWithKeys = manager->userActionsWithKeys;
        profile_.userActionsWithEngineInputs = manager->userActionsWithEngineInputs;
    } else {
        // No editor scene: the defaults the editor's manager would carry.
        if (auto defaults = InputBindingDefaults::Load(LevelEditorInputManager::kDefaultsResource)) {
            profile_.userActionsWithKeys = std::move(defaults->userActionsWithKeys);
            profile_.userActionsWithEngineInputs = std::move(defaults->userActionsWithEngineInputs);
        } else {
            // With neither a manager nor a readable defaults resource, the profile becomes empty
            // instead of keeping earlier bindings.
            profile_ = {};
        }
    }
    loaded_ = true;
}

// Works on the first entry of the action; further entries of the same action stay as they are.
// Suppose the entry holds [306,122] with data "a": setting [122] with kDontChange gives [122] with
// "a", and setting an empty combination erases the entry. An action without an entry gets a new
// one at the end of the list.
void ProfileManager::SetKeyForAction(LevelEditorActionType action, const KeyCodeCombination& combo,
                                     const std::string& otherData) {
    Logger::Log("SetKeyForAction " + ActionName(action) + " " + combo.ToString(), kMagenta);
    auto& list = profile_.userActionsWithKeys;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const UserActionWithKey& k) { return k.actionType == action; });
    if (it != list.end() && !combo.keyCodes.empty()) {
        const std::string data = otherData == kDontChange ? it->otherData : otherData;
        *it = UserActionWithKey{action, combo, data};
        Logger::Log(combo.ToString(), kYellow);
    } else if (it != list.end()) {
        list.erase(it);
    } else {
        // With no previous data to keep, kDontChange is stored as empty text, so the marker itself
        // does not end up in the profile.
        list.push_back(UserActionWithKey{action, combo, otherData == kDontChange ? std::string() : otherData});
    }
    Changed();
}

void ProfileManager::SetEngineInputForAction(LevelEditorActionType action, const InputCombination& combo,
                                             const std::string& otherData) {
    Logger::Log("SetEngineInputForAction " + ActionName(action) + " " + combo.ToString(), kMagenta);
    auto& list = profile_.userActionsWithEngineInputs;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UserActionWithEngineInput& k) { return k.actionType == action; });
    // A list that starts with EditorInputType::empty also counts as no input and removes an
    // existing entry, whatever follows it. The size test must come first, since front() on an
    // empty vector is undefined.
    const bool empty = combo.inputTypes.empty() || combo.inputTypes.front() == EditorInputType::empty;
    if (it != list.end() && !empty) {
        const std::string data = otherData == kDontChange ? it->otherData : otherData;
        *it = UserActionWithEngineInput{action, combo, data};
        Logger::Log(combo.ToString(), kYellow);
    } else if (it != list.end()) {
        list.erase(it);
    } else {
        list.push_back(UserActionWithEngineInput{action, combo, otherData == kDontChange ? std::string() : otherData});
    }
    Changed();
}

// Saves before announcing, so the save has been attempted by the time listeners rebuild from the
// lists. They receive references to the live profile and must copy what they keep.
void ProfileManager::Changed() {
    SaveProfile();
    OnProfileChanged.Invoke(profile_.userActionsWithKeys, profile_.userActionsWithEngineInputs);
}

// Returns once the question is open; the reset itself happens later, in the okay callback.
void ProfileManager::ResetProfile() {
    Varel::GuiManager::GuiPanelManager* gui = Varel::GuiManager::GuiPanelManager::Instance();
    if (gui == nullptr) {
        Logger::LogWarning("ResetProfile: no popup manager to ask with; the profile is kept");
        return;
    }
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(SurePopup::MESSAGE, std::string("Reset every key binding to the defaults?"));
    // Looks the instance up when the answer comes instead of capturing `this`, which would dangle
    // if ResetInstance ran while the popup was open.
    messages->Set(SurePopup::OKAY_DELEGATE, SurePopup::Action([] { ProfileManager::Instance().ResetProfileNow(); }));
    messages->Set(SurePopup::CANCEL_DELEGATE, SurePopup::Action([] {}));
    gui->OpenPopup(SurePopup::kId, messages);
}

void ProfileManager::ResetProfileNow() {
    // The file must be gone before the scene loads, or the next LoadProfile would read the old
    // bindings back. profile_ itself is not touched here, so without a current world the old
    // bindings stay in memory.
    FileManager::Remove(kFileName, kDirectory, kType);
    if (engine::World::HasCurrent()) engine::World::Current().LoadScene(kEditorScene);
}

}  // namespace tilehop
