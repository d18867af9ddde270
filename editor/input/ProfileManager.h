#pragma once
// The editor's key-binding profile: "profile.json" in the store's "Profile" folder of the game
// directory (FileManager, type LevelEditorProfileSave). Loading writes the defaults the input
// manager carries when there is no profile yet; every change of a binding is saved at once,
// and every load and change is announced through OnProfileChanged, on which the input manager
// rebuilds its tables. A single object for the whole run, across scene loads.
//
// A profile file that is present but is no profile is logged, kept beside it as
// "profile.json.bad" and replaced by the defaults. A reset asks first (the yes/no question
// popup); when confirmed it deletes the file and reloads the editor scene, which writes the
// defaults again.
#include <memory>
#include <string>
#include <vector>

#include "editor/input/Profile.h"
#include "engine/core/Event.h"

namespace tilehop {

class LevelEditorInputManager;

class ProfileManager {
  public:
    static constexpr const char* kFileName = "profile.json";
    static constexpr const char* kBadFileName = "profile.json.bad";
    static constexpr const char* kEditorScene = "LevelEditor";
    // The other data that keeps a binding's previous other data.
    static constexpr const char* kDontChange = "dontchange";

    engine::Event<> OnProfileLoaded;
    engine::Event<> OnProfileSaved;
    engine::Event<const std::vector<UserActionWithKey>&, const std::vector<UserActionWithEngineInput>&>
        OnProfileChanged;

    // Made on first use.
    static ProfileManager& Instance();
    // Drops the instance (its listeners go with it): a fresh start for tests.
    static void ResetInstance();

    bool Loaded() const { return loaded_; }
    const Profile& GetProfile() const { return profile_; }

    void LoadProfile();
    void SaveProfile();
    // The profile becomes the manager's default lists (or, with no manager, the defaults
    // resource's).
    void GenerateDefaultProfileFromInputManager(const LevelEditorInputManager* manager);
    void SetKeyForAction(LevelEditorActionType action, const KeyCodeCombination& combo, const std::string& otherData);
    void SetEngineInputForAction(LevelEditorActionType action, const InputCombination& combo,
                                 const std::string& otherData);
    // Asks whether to reset; a yes runs ResetProfileNow. Without a popup manager nothing is
    // reset (logged).
    void ResetProfile();
    void ResetProfileNow();

  private:
    void Changed();

    Profile profile_;
    bool loaded_ = false;
    static inline std::unique_ptr<ProfileManager> instance_;
};

}  // namespace tilehop
