/*
 * Runs the voice maker as a small state machine: buttons, timers and coroutines go through
 * ButtonPressed, and state_ tells what is running. Choosing a category sets the voice type, file
 * name, folder and clip size that the later actions read, so it comes before them. A recording
 * ends in Stop, which saves the clip, puts a readable voice on the save's list and starts the
 * playback. A delayed recheck then aligns the list with the files and refreshes the buttons.
 */
#include "audio/voice/VoicemakerPanelController.h"

#include <algorithm>

#include "audio/sources/AudioDatabase.h"
#include "audio/voice/ApplicationPermissions.h"
#include "audio/voice/ClipFileSaver.h"
#include "audio/voice/VoiceFiles.h"
#include "core/gui/FindGuiHost.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiAnimatorControlledByPanel.h"
#include "core/gui/GuiCamera.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "platform/microphone/Microphone.h"

namespace tilehop {

namespace {

using Varel::GuiManager::GuiPanelManager;

// Null when there is no audio database or no row for the type; callers need their own fallback.
const VoiceEntry* EntryOf(VoiceType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    return db != nullptr ? db->GetAudioData(type) : nullptr;
}

}  // namespace

void VoicemakerPanelController::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("defaultVoiceType", defaultVoiceType);
    v.Field("audioSource", audioSource);
    v.Field("categoryNameText", categoryNameText);
    v.Field("selectorButtons", selectorButtons);
    v.Field("recordButton", recordButton);
    v.Field("playOrStopButton", playOrStopButton);
    v.Field("deleteButton", deleteButton);
    v.Field("infoButton", infoButton);
    v.Field("localizedTexts", localizedTexts);
    v.Field("onRecordAudioBegin", onRecordAudioBegin);
    v.Field("onRecordAudioEnd", onRecordAudioEnd);
    v.Field("onPlayAudioBegin", onPlayAudioBegin);
    v.Field("onPlayAudioEnd", onPlayAudioEnd);
    // The list is shared so that the buttons can hold it weakly. It is dereferenced here, so the
    // pointer must not be null.
    v.Field("onChangeCategory", *onChangeCategory);
    v.Field("onExistsSelectedVoice", onExistsSelectedVoice);
    v.Field("onNotExistsSelectedVoice", onNotExistsSelectedVoice);
    v.Field("onButtonsLock", onButtonsLock);
    v.Field("onButtonsUnlock", onButtonsUnlock);
}

void VoicemakerPanelController::Awake() {
    GiuPanel::Awake();
    StopAllCoroutines();
    if (Varel::GuiManager::GuiCamera* camera = Varel::GuiManager::GuiCamera::Instance()) {
        audioListenerCamera = engine::Handle<engine::GameObject>(camera->gameObject());
    }
    // The callbacks below capture this handle and look it up at each call, so one that fires after
    // the panel is gone does nothing.
    engine::Handle<VoicemakerPanelController> self(this);
    onChangeCategory->listeners.Add([self](int index, VoiceType type) {
        if (VoicemakerPanelController* p = self.Get()) p->OnChangedCategory(index, type);
    });
    onPreOpenedAction.AddListener([self] {
        if (VoicemakerPanelController* p = self.Get()) p->onVoicemakerOpened.Invoke();
    });
    onPreWillClosedAction.AddListener([self] {
        if (VoicemakerPanelController* p = self.Get()) {
            p->onVoicemakerClosed.Invoke();
            // Closing ends a running recording or playback through the normal path, so a recording
            // cut off by closing is still handed to SaveRecording.
            p->ButtonPressed(ActionType::Stop);
        }
    });
    onPostOpenedAction.AddListener([self] {
        if (VoicemakerPanelController* p = self.Get()) p->StartRoutine(p->SetFirstCategory());
    });
    // The listener is added only if the generic popup is already loaded at this point; otherwise
    // its closing does not refresh the selected voice's events.
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) {
        Varel::GuiManager::GuiPopupData* data = manager->GetLoadedPopupWithId(kGenericPopupId);
        auto* popup = data != nullptr
                          ? dynamic_cast<Varel::GuiManager::GuiAnimatorControlledByPanel*>(data->panel.Get())
                          : nullptr;
        if (popup != nullptr) {
            popup->onPostWillClosedAction.AddListener([self] {
                if (VoicemakerPanelController* p = self.Get()) p->StartRoutine(p->CheckAfterPopup());
            });
        }
    }
    // The index is the position in selectorButtons, unset entries counted too, so selectedIndex_
    // can index the list directly.
    for (size_t i = 0; i < selectorButtons.size(); ++i) {
        if (VoiceMakerCategoryButton* b = selectorButtons[i].Get())
            b->Initialize(static_cast<int>(i), onChangeCategory);
    }
    // Connects a button to a member function; a button the template left unset is skipped.
    auto bind = [self](engine::Handle<engine::Button>& handle, void (VoicemakerPanelController::*fn)()) {
        if (engine::Button* b = handle.Get()) {
            b->onClick.Add([self, fn] {
                if (VoicemakerPanelController* p = self.Get()) (p->*fn)();
            });
        }
    };
    bind(recordButton, &VoicemakerPanelController::ButtonRecordSelectedVoice);
    bind(playOrStopButton, &VoicemakerPanelController::ButtonPlayOrStopSelectedVoice);
    bind(deleteButton, &VoicemakerPanelController::ButtonRemoveVoiceFile);
    bind(infoButton, &VoicemakerPanelController::ButtonVoiceMakerInfoPopup);
}

// On an inactive object the routine is dropped, not queued. Callers cannot rely on it having
// started.
void VoicemakerPanelController::StartRoutine(engine::Routine routine) {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(std::move(routine));
}

void VoicemakerPanelController::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(std::move(messages));
    for (LocalizedText& t : localizedTexts) {
        if (engine::Text* text = t.text.Get()) {
            text->text = (t.upper ? GuiText::UpperLocalized(t.key) : GuiText::Localized(t.key)) + t.suffix;
        }
    }
    // Has to come before the button events, which read the list that this call aligns.
    VoiceFiles::CheckVoiceFiles();
    RaiseButtonVoiceEvents();
    CheckMicrophonePermission();
    if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent("EnterVoiceMakerPanel");
}

void VoicemakerPanelController::OnWillClosed(const std::string& id) {
    // Arms the swallowing of the first playback again for the next opening; PlaybackRoutine sets
    // the flag back.
    setFirst_ = false;
    GiuPanel::OnWillClosed(id);
}

void VoicemakerPanelController::RaiseButtonVoiceEvents() {
    for (auto& handle : selectorButtons) {
        if (VoiceMakerCategoryButton* b = handle.Get()) {
            if (VoiceFiles::IsRecorded(b->voiceType)) {
                b->onExistsVoice.Invoke();
            } else {
                b->onNotExistsVoice.Invoke();
            }
        }
    }
}

// Chooses the first category by simulating its click, so the panel and the buttons are told
// through the same event as for a real one.
engine::Routine VoicemakerPanelController::SetFirstCategory() {
    if (!selectorButtons.empty()) {
        if (VoiceMakerCategoryButton* first = selectorButtons[0].Get()) first->OnClick();
    }
    // The selected voice's events are raised once by the click and again a frame later.
    co_await engine::NextFrame();
    CheckSelectedVoice();
}

void VoicemakerPanelController::OnChangedCategory(int index, VoiceType type) {
    ButtonChangeVoicemakerTypePressed(type, index);
    selectedIndex_ = index;
    CheckSelectedVoice();
}

void VoicemakerPanelController::ButtonChangeVoicemakerTypePressed(VoiceType voiceType, int buttonIndex) {
    // Checked before anything is assigned, so title, type, file name and clip size change together
    // or not at all.
    const VoiceEntry* entry = EntryOf(voiceType);
    if (entry == nullptr) {
        Logger::LogError("Voice maker: no audio row for the voice " + std::string(ToName(voiceType)));
        return;
    }
    std::string title =
        GuiText::Upper(GuiText::Localized("VoiceMaker.VoiceMakerName" + std::string(ToName(entry->name))));
    // The jumps share one name, so the button's position tells them apart: buttonIndex 2 appends "
    // 3".
    if (entry->name == VoiceName::BallJump) title += " " + std::to_string(buttonIndex + 1);
    if (engine::Text* text = categoryNameText.Get()) text->text = title;
    buttonIndex_ = buttonIndex;
    defaultVoiceType = voiceType;
    fileName_ = VoiceFiles::FileName(voiceType);
    path_ = VoiceFiles::Folder();
    if (engine::AudioSource* source = audioSource.Get()) source->pitch = 1.0f;
    clipSize_ = entry->clipSize;
    // Comes last because the timer and the playback started by Play read the type, path and file
    // name set above. If something is already playing or recording, Play acts as a stop.
    if (VoiceFiles::IsRecorded(voiceType) && gameObject()->ActiveInHierarchy()) ButtonPressed(ActionType::Play);
}

// Raises one of the two events for the selected button's voice. An index out of range or an unset
// button counts as not recorded.
void VoicemakerPanelController::CheckSelectedVoice() {
    const bool recorded = selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < selectorButtons.size() &&
                          selectorButtons[static_cast<size_t>(selectedIndex_)] &&
                          VoiceFiles::IsRecorded(selectorButtons[static_cast<size_t>(selectedIndex_)]->voiceType);
    if (recorded) {
        onExistsSelectedVoice.Invoke();
    } else {
        onNotExistsSelectedVoice.Invoke();
    }
}

void VoicemakerPanelController::ButtonPlayOrStopSelectedVoice() {
    const bool running = state_ == State::Recording || state_ == State::Playing || state_ == State::Wait;
    ButtonPressed(running ? ActionType::Stop : ActionType::Play);
}

// The single entry point for actions. Play and Record turn into Stop while a recording or playback
// runs, and then return without scheduling a recheck.
void VoicemakerPanelController::ButtonPressed(ActionType actionType) {
    // Handled before the timer restart because the auto-stop routine itself calls this: going
    // further, it would stop its own coroutine and start a new timer each time it fired.
    if (actionType == ActionType::Stop) {
        Stop();
        return;
    }
    RestartAutoStop();
    switch (actionType) {
        case ActionType::Play:
            if (state_ == State::Recording || state_ == State::Playing) {
                onRecordAudioEnd.Invoke();
                ButtonPressed(ActionType::Stop);
                return;
            }
            StartRoutine(PlaybackRoutine());
            break;
        case ActionType::Record:
            if (state_ == State::Recording || state_ == State::Playing) {
                ButtonPressed(ActionType::Stop);
                return;
            }
            StartRoutine(RecordRoutine());
            break;
        case ActionType::Delete:
            // Ends what is running first, so that a recording saved by Stop is already in the list
            // and the folder when Delete removes it.
            ButtonPressed(ActionType::Stop);
            Delete();
            break;
        case ActionType::None:
        case ActionType::Stop: break;
    }
    StartRoutine(RecheckRoutine());
}

// May be called in any state. With nothing running it only stops the source, raises
// onButtonsUnlock and sets Stopped.
void VoicemakerPanelController::Stop() {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && source->clip) source->Stop();
    // The microphone is ended before SaveRecording writes the clip, so nothing is captured during
    // the save.
    if (platform::Microphone::IsRecording("")) platform::Microphone::End("");
    if (state_ == State::Recording) {
        onRecordAudioEnd.Invoke();
        SaveRecording();
        // PlaybackRoutine waits a frame before it sets Playing, so the Stopped at the end of this
        // method does not overwrite it.
        StartRoutine(PlaybackRoutine());
    }
    if (state_ == State::Playing) onPlayAudioEnd.Invoke();
    onButtonsUnlock.Invoke();
    state_ = State::Stopped;
}

void VoicemakerPanelController::SaveRecording() {
    if (!audioClip_) {
        ShowMessage("VoiceMaker.NoMicrophone", "VoiceMaker.NoMicrophoneMessage");
        return;
    }
    const int silencePercentage = VoiceFiles::IsJumpVoice(defaultVoiceType) ? 2 : 4;
    if (VoiceFiles::EnsureFolder()) ClipFileSaver::Save(fileName_, audioClip_.get(), path_, silencePercentage);
    // The written file is read back before the voice is listed, so a failed or broken save does
    // not put it on the list.
    if (VoiceFiles::IsReadable(defaultVoiceType)) {
        if (SaveManager* save = SaveManager::Instance()) {
            std::vector<VoiceType>& list = save->ExistsVoiceMakers();
            // The list holds a type once; recording over an existing voice must not add it again.
            if (std::find(list.begin(), list.end(), defaultVoiceType) == list.end()) list.push_back(defaultVoiceType);
        }
        StartRoutine(RecheckRoutine());
    }
    onSavedVoice.Invoke(defaultVoiceType);
}

// Records for the lead plus the clip size, then lets Stop do the saving. Recording is set only
// once a clip exists, so a failed start does not reach SaveRecording.
engine::Routine VoicemakerPanelController::RecordRoutine() {
    if (!CheckMicrophonePermission()) {
        ButtonPressed(ActionType::Stop);
        co_return;
    }
    co_await engine::NextFrame();
    if (engine::AudioSource* source = audioSource.Get()) source->pitch = 1.0f;
    // The clip is longer than the waits below: a clipSize_ of 5 gives int(5) + 2 = 7 s for 0.6 + 5
    // = 5.6 s of recording. The spare time also covers the cut fraction: 1.9 gives 3 s for 2.5 s.
    audioClip_ = platform::Microphone::Start("", false, static_cast<int>(clipSize_) + 2, kFrequency);
    if (!audioClip_) {
        // No microphone, or it gave no clip: say so and record nothing.
        ShowMessage("VoiceMaker.NoMicrophone", "VoiceMaker.NoMicrophoneMessage");
        onButtonsUnlock.Invoke();
        state_ = State::Stopped;
        co_return;
    }
    state_ = State::Recording;
    co_await engine::WaitForSeconds(kRecordLead);
    onRecordAudioBegin.Invoke(clipSize_ - kRecordLead);
    co_await engine::WaitForSeconds(clipSize_);
    ButtonPressed(ActionType::Stop);
}

// Loads the selected voice's file, plays it and ends through Stop, which raises onPlayAudioEnd. A
// request made while runningAnimation is set is dropped, as is the first one after setFirst_ was
// cleared.
engine::Routine VoicemakerPanelController::PlaybackRoutine() {
    if (runningAnimation || !setFirst_) {
        setFirst_ = true;
        co_return;
    }
    const VoiceEntry* entry = EntryOf(defaultVoiceType);
    const float minPitch = entry != nullptr ? entry->minPitch : 1.0f;
    const float maxPitch = entry != nullptr ? entry->maxPitch : 1.0f;
    co_await engine::NextFrame();
    state_ = State::Playing;
    // Kept on the panel, not captured by the wait's predicate: the routine reads it after.
    playbackRequest_ = engine::AudioClipRequest::Start("file:///" + path_ + fileName_);
    // The test for a null request ends the wait if the request is reset in the meantime.
    co_await engine::WaitUntil([this] { return !playbackRequest_ || playbackRequest_->IsDone(); });
    std::shared_ptr<engine::AudioClip> clip = playbackRequest_ ? playbackRequest_->Clip() : nullptr;
    playbackRequest_.reset();
    engine::AudioSource* source = audioSource.Get();
    if (!clip || source == nullptr) {
        Logger::LogError("Voice maker: cannot play " + path_ + fileName_ + (clip ? ": no audio source" : ""));
        ButtonPressed(ActionType::Stop);
        co_return;
    }
    audioClip_ = clip;
    source->clip = clip;
    source->pitch = engine::Random::Range(minPitch, maxPitch);
    // Pitch changes the playing time: a 3 s clip at pitch 1.5 lasts 2 s. The lower bound of 0.01
    // keeps a zero pitch from dividing by zero.
    const float seconds = clip->Length() / std::max(source->pitch, 0.01f);
    onPlayAudioBegin.Invoke(seconds);
    source->Play();
    co_await engine::WaitForSeconds(seconds);
    ButtonPressed(ActionType::Stop);
}

void VoicemakerPanelController::Delete() {
    onButtonsLock.Invoke();
    ButtonPressed(ActionType::Stop);
    // Set after Stop, which would otherwise replace it with Stopped.
    state_ = State::Deleted;
    audioClip_.reset();
    if (SaveManager* save = SaveManager::Instance()) {
        std::vector<VoiceType>& list = save->ExistsVoiceMakers();
        list.erase(std::remove(list.begin(), list.end(), defaultVoiceType), list.end());
    }
    // If the file stays and still reads, the recheck that ButtonPressed schedules puts the voice
    // back on the list.
    if (!VoiceFiles::Delete(defaultVoiceType)) Logger::LogError("Voice maker: cannot delete " + path_ + fileName_);
    onButtonsUnlock.Invoke();
}

// Keeps at most one timer pending: the old one is stopped first, so it cannot cut short the action
// that is starting now. An id of 0 means no timer was started.
void VoicemakerPanelController::RestartAutoStop() {
    if (autoStop_.id != 0) StopCoroutine(autoStop_);
    autoStop_ = {};
    if (gameObject()->ActiveInHierarchy()) autoStop_ = StartCoroutine(AutoStopRoutine());
}

engine::Routine VoicemakerPanelController::AutoStopRoutine() {
    const VoiceEntry* entry = EntryOf(defaultVoiceType);
    // For a clip size of 5 this is 10 s, later than the 5.6 s after which RecordRoutine stops by
    // itself, so the timer acts as a backstop. Without an audio row the current clipSize_ is used.
    co_await engine::WaitForSeconds(2.0f * (entry != nullptr ? entry->clipSize : clipSize_));
    ButtonPressed(ActionType::Stop);
}

// Runs kRecheckDelay after an action. The files are checked first, because the two calls after it
// read the aligned list.
engine::Routine VoicemakerPanelController::RecheckRoutine() {
    co_await engine::WaitForSeconds(kRecheckDelay);
    VoiceFiles::CheckVoiceFiles();
    RaiseButtonVoiceEvents();
    CheckSelectedVoice();
    // The selected button's state is taken as the state for the whole row, so a locked row stays
    // locked after the recheck. Without a selected button the row is made interactable.
    bool interactable = true;
    if (selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < selectorButtons.size()) {
        if (VoiceMakerCategoryButton* b = selectorButtons[static_cast<size_t>(selectedIndex_)].Get()) {
            if (engine::Button* button = b->button.Get()) interactable = button->Interactable();
        }
    }
    ButtonInteractableCategoryButtons(interactable);
}

engine::Routine VoicemakerPanelController::CheckAfterPopup() {
    co_await engine::WaitForFrames(2);
    CheckSelectedVoice();
}

// Locks or unlocks the whole row together. When unlocked, only the button at selectedIndex_ gets
// its highlighted state; the others go back to normal.
void VoicemakerPanelController::ButtonInteractableCategoryButtons(bool interactable) {
    for (size_t i = 0; i < selectorButtons.size(); ++i) {
        VoiceMakerCategoryButton* b = selectorButtons[i].Get();
        if (b == nullptr) continue;
        if (engine::Button* button = b->button.Get()) button->SetInteractable(interactable);
        if (!interactable) {
            b->PlayAnimation(b->disabledAnimation);
        } else {
            b->PlayAnimation(static_cast<int>(i) == selectedIndex_ ? b->highlightedAnimation : b->normalAnimation);
        }
    }
}

// Does not wait for the player's answer: it returns false as soon as the popup is opened, so a
// refused recording has to be started again after the permission is given.
bool VoicemakerPanelController::CheckMicrophonePermission() {
    if (ApplicationPermissions::CheckPermission(PermissionType::RECORD_AUDIO)) return true;
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) {
        manager->OpenPopup(kGenericPopupId,
                           GenericMessageData::New()
                               ->Header(GuiText::UpperLocalized("VoiceMaker.MicrophonePermission"))
                               ->Message({GuiText::UpperLocalized("VoiceMaker.MicrophonePermissionMessage")})
                               ->Okay([] {
                                   // Asked again at the press, since the permission may have been
                                   // granted while the popup was open.
                                   if (!ApplicationPermissions::CheckPermission(PermissionType::RECORD_AUDIO))
                                       ApplicationPermissions::RequestPermissions(PermissionType::RECORD_AUDIO);
                               })
                               ->Closeable([] {})
                               ->ToDictionary());
    }
    return false;
}

void VoicemakerPanelController::ButtonVoiceMakerInfoPopup() {
    GuiPanelManager* manager = GuiPanelManager::Instance();
    if (manager == nullptr) return;
    std::vector<std::string> pages;
    // One popup page per text, from the keys VoiceMaker.Message1 to VoiceMaker.Message4.
    for (int i = 1; i <= 4; ++i) pages.push_back(GuiText::Localized("VoiceMaker.Message" + std::to_string(i)));
    manager->OpenPopup(kGenericPopupId, GenericMessageData::New()
                                            ->Header(GuiText::UpperLocalized("VoiceMaker.Info"))
                                            ->Message(std::move(pages))
                                            ->Closeable([] {})
                                            ->ToDictionary());
}

// Logs before looking for the panel manager, so the problem leaves a trace even when no popup can
// be shown.
void VoicemakerPanelController::ShowMessage(const std::string& headerKey, const std::string& messageKey) {
    Logger::LogError("Voice maker: " + GuiText::Localized(messageKey));
    GuiPanelManager* manager = GuiPanelManager::Instance();
    if (manager == nullptr) return;
    manager->OpenPopup(kGenericPopupId, GenericMessageData::New()
                                            ->Header(GuiText::UpperLocalized(headerKey))
                                            ->Message({GuiText::Localized(messageKey)})
                                            ->Closeable([] {})
                                            ->ToDictionary());
}

}  // namespace tilehop
