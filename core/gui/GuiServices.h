#pragma once
// What the interface framework asks of the higher layers (audio, meta-game, the run), filled
// in by them at start-up. An unset service is skipped, so the framework works on its own in
// tests and tools; each caller says what it does without it.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

struct GuiServices {
    // --- audio listener manager (set while one exists)
    // Points the single audio listener at a camera object.
    std::function<void(engine::GameObject* camera)> setAudioListenerTarget;
    // The camera a panel last asked the listener to follow.
    std::function<engine::Handle<engine::GameObject>&()> lastAudioListenerCamera;
    // --- audio database (set while one exists)
    std::function<void(float scale)> setSoundDistanceScale;

    // --- ads and analytics
    std::function<void()> showBannerAd;
    std::function<void(const std::string& eventId)> sendAnalyticsEvent;

    // --- the revive screen and the run (the generic popup's presets and okay press)
    // Sets the price of the next revive back to its first value.
    std::function<void()> resetRevivePrice;
    std::function<void()> returnToMainMenu;
    std::function<void(bool fromCheckpoint)> restartGame;

    // --- localisation: the upper case of a text in the current language's culture (unset:
    // each code point through towupper).
    std::function<std::string(const std::string& text)> toUpper;

    // The one instance the framework reads.
    static GuiServices& Get() {
        static GuiServices services;
        return services;
    }
    // Forgets every service (tests).
    static void Reset() { Get() = GuiServices{}; }
};

}  // namespace tilehop
