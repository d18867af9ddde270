#pragma once
// "Voicemaker Panel": the player records their own voice for the ball's death, birth and four
// jumps. One category button per voice; for the chosen one the panel records from the
// microphone for the voice's clipSize (+ 0.6 s lead) into a clip of int(clipSize) + 2 s at
// 48 kHz, saves it through ClipFileSaver under VoiceFiles::Folder(), plays it back at a random
// pitch of the voice's row and deletes it. Every action but Stop restarts an auto-stop after
// twice the clip size. Without the microphone permission a popup explains it and its okay asks
// for it; with no microphone (or no clip) a message says so and nothing is saved.
//
// Kept as designed: the first playback after each opening is swallowed (normally the
// automatic one when the first category is chosen), and Play while recording raises
// onRecordAudioEnd twice (once itself, once through Stop).
//
// The template binds the record, play-or-stop, delete and information buttons (fields
// recordButton, playOrStopButton, deleteButton, infoButton) and connects the event lists.
#include <memory>
#include <string>
#include <vector>

#include "audio/voice/VoiceMakerCategoryButton.h"
#include "audio/voice/VoicemakerEvents.h"
#include "core/gui/GiuPanel.h"
#include "core/model/VoiceType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

class VoicemakerPanelController : public GiuPanel {
    ENGINE_COMPONENT(VoicemakerPanelController)
  public:
    // A fixed text of the template, put in the current language at every opening.
    struct LocalizedText {
        engine::Handle<engine::Text> text;
        std::string key;
        std::string suffix;
        bool upper = false;
        void Reflect(engine::FieldVisitor& v) {
            v.Field("text", text);
            v.Field("key", key);
            v.Field("suffix", suffix);
            v.Field("upper", upper);
        }
    };

    static constexpr const char* kPanelId = "Voicemaker Panel";
    static constexpr const char* kGenericPopupId = "GenericPopup";
    static constexpr int kFrequency = 48000;
    static constexpr float kRecordLead = 0.6f;
    static constexpr double kRecheckDelay = 0.25;

    enum class State { NullClip = 0, Recording = 1, Playing = 2, Stopped = 3, Deleted = 4, Wait = 5 };
    enum class ActionType { None = 0, Play = 1, Stop = 2, Record = 3, Delete = 4 };
    using Event = ActionList;
    using TimeEvent = VoicemakerTimeEvent;
    using VoiceEvent = VoicemakerVoiceEvent;

    engine::Event<VoiceType> onSavedVoice;
    engine::Event<> onVoicemakerOpened;
    engine::Event<> onVoicemakerClosed;

    VoiceType defaultVoiceType = VoiceType::BallKilled;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Text> categoryNameText;
    std::vector<engine::Handle<VoiceMakerCategoryButton>> selectorButtons;
    engine::Handle<engine::Button> recordButton;
    engine::Handle<engine::Button> playOrStopButton;
    engine::Handle<engine::Button> deleteButton;
    engine::Handle<engine::Button> infoButton;
    std::vector<LocalizedText> localizedTexts;

    TimeEvent onRecordAudioBegin;
    Event onRecordAudioEnd;
    TimeEvent onPlayAudioBegin;
    Event onPlayAudioEnd;
    std::shared_ptr<VoiceEvent> onChangeCategory = std::make_shared<VoiceEvent>();
    Event onExistsSelectedVoice;
    Event onNotExistsSelectedVoice;
    Event onButtonsLock;
    Event onButtonsUnlock;

    void ButtonRecordSelectedVoice() { ButtonPressed(ActionType::Record); }
    void ButtonRemoveVoiceFile() { ButtonPressed(ActionType::Delete); }
    void ButtonPlayOrStopSelectedVoice();
    void ButtonPressed(ActionType actionType);
    void ButtonChangeVoicemakerTypePressed(VoiceType voiceType, int buttonIndex);
    void ButtonInteractableCategoryButtons(bool interactable);
    void ButtonVoiceMakerInfoPopup();
    void CheckSelectedVoice();
    // True when the microphone may be used; else opens the permission popup.
    bool CheckMicrophonePermission();

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;

    State GetState() const { return state_; }
    float ClipSize() const { return clipSize_; }
    const std::string& Path() const { return path_; }
    const std::string& FileName() const { return fileName_; }
    int SelectedIndex() const { return selectedIndex_; }
    const std::shared_ptr<engine::AudioClip>& RecordedClip() const { return audioClip_; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void OnChangedCategory(int index, VoiceType type);
    void Stop();
    void SaveRecording();
    void Delete();
    void ShowMessage(const std::string& headerKey, const std::string& messageKey);
    void RaiseButtonVoiceEvents();
    void RestartAutoStop();
    void StartRoutine(engine::Routine routine);
    engine::Routine SetFirstCategory();
    engine::Routine RecordRoutine();
    engine::Routine PlaybackRoutine();
    engine::Routine AutoStopRoutine();
    engine::Routine RecheckRoutine();
    engine::Routine CheckAfterPopup();

    std::shared_ptr<engine::AudioClip> audioClip_;
    State state_ = State::NullClip;
    std::string path_;
    std::string fileName_;
    float clipSize_ = 5.0f;
    int buttonIndex_ = 0;
    int selectedIndex_ = 0;
    bool setFirst_ = false;
    engine::RoutineHandle autoStop_;
    std::shared_ptr<engine::AudioClipRequest> playbackRequest_;
};

}  // namespace tilehop
