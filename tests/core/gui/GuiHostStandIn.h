#pragma once
// A stand-in for every host the interface framework finds in the scene (audio listener, sound
// distance, banner ad, analytics, revive price, run): it records what it is asked. It lives on
// its own object, kept across scene loads; destroying the object removes it.
#include <string>
#include <vector>

#include "core/gui/IGuiAnalytics.h"
#include "core/gui/IGuiAudioListener.h"
#include "core/gui/IGuiBannerAd.h"
#include "core/gui/IGuiRevivePrice.h"
#include "core/gui/IGuiRunHost.h"
#include "core/gui/IGuiSoundDistance.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace guitest {

class GuiHostStandIn : public engine::Component,
                       public tilehop::IGuiAudioListener,
                       public tilehop::IGuiSoundDistance,
                       public tilehop::IGuiBannerAd,
                       public tilehop::IGuiAnalytics,
                       public tilehop::IGuiRevivePrice,
                       public tilehop::IGuiRunHost {
    ENGINE_COMPONENT(GuiHostStandIn)

  public:
    std::vector<std::string> listenerTargets;  // camera names, "none" for null
    engine::Handle<engine::GameObject> lastCamera;
    std::vector<float> soundDistanceScales;
    int banners = 0;
    std::vector<std::string> analyticsEvents;
    int revivePriceResets = 0;
    std::vector<std::string> runCalls;  // "menu", "restart", "restart checkpoint"

    void SetAudioListenerTarget(engine::GameObject* camera) override {
        listenerTargets.push_back(camera ? camera->Name() : "none");
    }
    engine::GameObject* LastAudioListenerCamera() const override { return lastCamera.Get(); }
    void SetLastAudioListenerCamera(engine::GameObject* camera) override { lastCamera = camera; }
    void SetSoundDistanceScale(float scale) override { soundDistanceScales.push_back(scale); }
    void ShowBannerAd() override { ++banners; }
    void SendAnalyticsEvent(const std::string& eventId) override { analyticsEvents.push_back(eventId); }
    void ResetRevivePrice() override { ++revivePriceResets; }
    void ReturnToMainMenu() override { runCalls.emplace_back("menu"); }
    void RestartGame(bool fromCheckpoint) override {
        runCalls.emplace_back(fromCheckpoint ? "restart checkpoint" : "restart");
    }

    // A new stand-in in the world.
    static GuiHostStandIn* Add(engine::World& world) {
        engine::GameObject* go = world.CreateGameObject("Gui Host Stand-In");
        world.DontDestroyOnLoad(go);
        return go->AddComponent<GuiHostStandIn>();
    }
};

}  // namespace guitest

}  // namespace tilehop
