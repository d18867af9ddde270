/*
 * Gives each test a voice maker that can be driven frame by frame. SetUp writes the generated
 * voice to a WAV file, plays that file as the microphone, grants the record permission and builds
 * the panel and popup roots. Tests then call OpenPanel, act through the returned controller and
 * read results back from the audio call log, the save list and the file system. The microphone,
 * permission script and preferences are reached through static calls, so TearDown puts them back
 * for the next test.
 */
#pragma once
// The voice maker in a headless menu: the audio scene (database rows, front end, headless
// output with its call log, a private save folder), the interface root with a panel manager
// loading the checked-in templates, a scripted microphone that hears a voice fixture and a
// permission script. The fixture voice: 0.25 s of silence, 0.5 s of a 440 Hz tone whose
// loudest sample is 0.5, then silence.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../AudioSceneFixture.h"
#include "audio/events/AudioComponents.h"
#include "audio/voice/VoiceFiles.h"
#include "audio/voice/VoicemakerPanelController.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiComponents.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/ScriptedCapture.h"
#include "engine/audio/WavWriter.h"
#include "engine/io/Preferences.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "platform/localization/Localization.h"
#include "platform/permissions/Permissions.h"

namespace tilehop {

class VoicemakerScene : public AudioScene {
  protected:
    using State = VoicemakerPanelController::State;
    static constexpr const char* kPanel = VoicemakerPanelController::kPanelId;
    static constexpr const char* kPopup = VoicemakerPanelController::kGenericPopupId;

    // One second at 48 kHz. The tone fills samples 12000 to 35999, and its half-sine envelope
    // climbs from 0 to 1 at i = 12000 (sample 24000, 0.5 s) and falls back towards 0. The soft
    // edges mean a trim threshold of 2 % cuts at a different sample than one of 4 %, which the
    // panel tests rely on.
    static std::vector<float> FixtureVoice() {
        std::vector<float> v(48000, 0.0f);
        for (int i = 0; i < 24000; ++i) {
            const double envelope = std::sin(3.14159265358979 * i / 24000.0);
            v[12000 + static_cast<size_t>(i)] =
                static_cast<float>(0.5 * envelope * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 48000.0));
        }
        return v;
    }

    void SetUp() override {
        Open();
        engine::Preferences::Reset();
        engine::RegisterUiComponents();
        engine::RegisterRenderComponents();
        RegisterGuiComponents();
        RegisterAudioGameComponents();
        fixturePath = saves.Path() + "/fixture-voice.wav";
        const std::vector<float> voice = FixtureVoice();
        ASSERT_TRUE(
            engine::WavWriter::WritePcm16(fixturePath, voice.data(), static_cast<int64_t>(voice.size()), 1, 48000));
        // Reads the file written just above, so it has to follow the write.
        UseFixtureMicrophone();
        platform::Permissions::UseScript(platform::PermissionScript::Granted);
        ASSERT_NE(SaveManager::Instance(), nullptr);
        // The tests compare against Chinese texts, so the language is fixed before the
        // localization component exists.
        platform::Localization::Shared().SetLanguage("zh-CHS");
        world->CreateGameObject("Localization")->AddComponent<LocalizationManager>();
        engine::GameObject* gui = world->CreateGameObject("Gui");
        engine::GameObject* panels = world->CreateGameObject("Panels");
        engine::GameObject* popups = world->CreateGameObject("Popups");
        panels->transform()->SetParent(gui->transform(), false);
        popups->transform()->SetParent(gui->transform(), false);
        manager = gui->AddComponent<Varel::GuiManager::GuiPanelManager>();
        manager->panelRoot = panels->transform();
        manager->popupRoot = popups->transform();
        // The roots are assigned before this first frame, so no frame runs with a manager that
        // lacks them.
        run->Step();
    }

    // Closes the microphone and resets the permission script before the base scene is taken down;
    // microphone must not be used after this.
    void TearDown() override {
        engine::AudioCapture::Close();
        platform::Permissions::UseScript(platform::PermissionScript::GrantOnRequest);
        AudioScene::TearDown();
        engine::Preferences::Reset();
    }

    // Can be called again within a test to install a fresh microphone that hears the same file, as
    // the second recording of a test does. The raw pointer is taken before the move, because mic
    // gives up the object there.
    void UseFixtureMicrophone() {
        auto mic = engine::ScriptedCapture::FromWavFile(fixturePath);
        ASSERT_NE(mic, nullptr);
        microphone = mic.get();
        engine::AudioCapture::Use(std::move(mic));
    }

    // Runs one simulated second after the request so the opening can finish. Returns null when the
    // panel is not loaded or has another controller type, so callers assert on the result first.
    VoicemakerPanelController* OpenPanel() {
        manager->OpenPanel(kPanel);
        run->RunSeconds(1.0);
        auto* data = manager->GetLoadedPanelWithId(kPanel);
        return data != nullptr ? dynamic_cast<VoicemakerPanelController*>(data->panel.Get()) : nullptr;
    }
    GenericMessagePopup* Popup() {
        auto* data = manager->GetLoadedPopupWithId(kPopup);
        return data != nullptr ? dynamic_cast<GenericMessagePopup*>(data->panel.Get()) : nullptr;
    }
    // A closed popup may still be loaded, so being loaded is not enough: its object must be active
    // too.
    bool PopupOpen() {
        GenericMessagePopup* p = Popup();
        return p != nullptr && p->gameObject()->ActiveSelf();
    }
    // Goes through the button's own click handler. The index is the category's position, for
    // example 0 for Jump001, 4 for BallKilled and 5 for BallBorn, and it is not range-checked.
    static void Choose(VoicemakerPanelController* panel, int index) {
        panel->selectorButtons[static_cast<size_t>(index)]->OnClick();
    }
    size_t MicrophoneStarts() const { return engine::Audio::Calls().Find("microphone", "start").size(); }
    // Counts plays only from sources whose subject starts with the panel id; rfind with position 0
    // is a prefix test, and its result adds 0 or 1.
    size_t SourcePlays() const {
        size_t n = 0;
        for (const engine::AudioCall* c : engine::Audio::Calls().Find("source", "play"))
            n += c->subject.rfind(kPanel, 0) == 0;
        return n;
    }
    // Returns a copy, so a later save or delete does not change a list already fetched.
    static std::vector<VoiceType> Recorded() { return SaveManager::Instance()->ExistsVoiceMakers(); }
    // Keeps only the nine permission bits. A failed stat gives 0, so a missing file fails a
    // comparison with 0600 or 0700.
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }

    std::string fixturePath;
    // Borrowed from the capture installed by UseFixtureMicrophone, and replaced on each call of
    // it.
    engine::ScriptedCapture* microphone = nullptr;
    Varel::GuiManager::GuiPanelManager* manager = nullptr;
};

}  // namespace tilehop
