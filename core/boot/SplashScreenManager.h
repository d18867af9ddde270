#pragma once
// The splash scene: full-screen splash images fade in and out over black while the next scene
// ("AgreementScene") loads in the background with its activation held back.
//
// Timeline per splash: fade in over splashFadeDuration, stay splashDisplayDuration, fade out
// over splashFadeDuration; the next splash starts fading in when its predecessor has faded
// out. The next scene may activate once the last splash is at least 95 % opaque during a
// fade (so about 2.85 s after the start with one splash). A frame long enough to jump over
// that interval still allows it: the end of any fade with the last splash on screen counts.
//
// Drawn with the immediate-mode texture draw: black over the whole screen, then at the
// current opacity black again and the splash centred, keeping its aspect ratio
// (splashScale x the screen's shorter side).
//
// With fillFromSplashFolder set (the game's splash scene) the list is the resource folder
// "Splash/" (sortSplashes) when the component is created, so an image dropped there shows
// without a scene edit. A channel list may then put a channel's splashes in front: the first
// channel listed counts, and of duplicated channel names the first entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Gui.h"

namespace tilehop {

class SplashScreenManager : public engine::GuiBehaviour {
    ENGINE_COMPONENT(SplashScreenManager)
  public:
    struct ChannelSplashs {
        std::string channelName;
        std::vector<engine::AssetRef<engine::Texture>> splash;
        void Reflect(engine::FieldVisitor& v) {
            v.Field("channelName", channelName);
            v.Field("splash", splash);
        }
    };

    static constexpr float kActivationAlpha = 0.95f;

    std::vector<engine::AssetRef<engine::Texture>> splashes;
    bool fillFromSplashFolder = false;
    int splashIndex = -1;
    float splashFadeDuration = 3.0f;
    float splashDisplayDuration = 1.0f;
    double splashStartFadeTimer = -1.0;
    double splashDisplayTimer = -1.0;
    float splashOldAlphaValue = 0.0f;
    float splashNewAlphaValue = 1.0f;
    float splashCurrentAlphaValue = 0.0f;
    bool DisplaySplash = true;
    bool loadingOver = false;
    std::shared_ptr<engine::AsyncOperation> async;
    std::string nextSceneName = "AgreementScene";
    engine::AssetRef<engine::Texture> blackPixel;
    float splashScale = 0.6f;
    engine::Handle<engine::GameObject> LoginDialog;
    std::vector<ChannelSplashs> channelSplashs;
    std::map<std::string, std::vector<engine::AssetRef<engine::Texture>>> channelSplashsDic;
    std::vector<engine::AssetRef<engine::Texture>> currentSplashes;

    // Lets the background-loaded scene take over (once its load is complete).
    void NeedToChangeScence();
    void LoadMainScene();
    // Replaces the splashes with every texture of the resource folder "Splash/", in the
    // folder's listing order.
    void sortSplashes();
    void LoginSuccess();
    // The login dialog's buttons: stand-ins that do nothing.
    void OnWechatBtnClick() {}
    void OnQQBtnClick() {}
    void OnGuestBtnClick() {}

    // Whether the next scene has been allowed to take over.
    bool ActivationAllowed() const { return async != nullptr && async->allowSceneActivation; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

  private:
    void NextSplash();
    void StartFade(float from, float to);
    bool LastSplashShown() const;
    engine::Routine LoadGame();
    std::string firstChannel_;
};

}  // namespace tilehop
