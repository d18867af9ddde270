/*
 * Runs the splash sequence from two timers, each switched off by a negative value. Awake settles
 * the image list, Start shows the first image and begins the background load, and Update moves the
 * opacity and decides when the load may take over. OnGUI changes none of this state: it draws from
 * splashIndex and splashCurrentAlphaValue as Update left them. A fade that ends starts the display
 * timer, and a display timer that runs out starts a fade-out.
 */
#include "core/boot/SplashScreenManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {
const std::string kSplashFolder = "Splash/";
}  // namespace

void SplashScreenManager::Reflect(engine::FieldVisitor& v) {
    engine::GuiBehaviour::Reflect(v);
    v.Field("splashes", splashes);
    v.Field("fillFromSplashFolder", fillFromSplashFolder);
    v.Field("splashFadeDuration", splashFadeDuration);
    v.Field("splashDisplayDuration", splashDisplayDuration);
    v.Field("DisplaySplash", DisplaySplash);
    v.Field("nextSceneName", nextSceneName);
    v.Field("blackPixel", blackPixel);
    v.Field("splashScale", splashScale);
    v.Field("LoginDialog", LoginDialog);
    v.Field("channelSplashs", channelSplashs);
}

void SplashScreenManager::Awake() {
    if (engine::GameObject* dialog = LoginDialog.Get()) dialog->SetActive(false);
    // Has to come before the channel step: sortSplashes clears the list and would drop channel
    // images already put in front.
    if (fillFromSplashFolder) sortSplashes();
    for (const ChannelSplashs& channel : channelSplashs) {
        if (channelSplashsDic.count(channel.channelName) != 0) continue;
        channelSplashsDic.emplace(channel.channelName, channel.splash);
        // The map orders its keys by name, so the channel listed first is remembered apart. The
        // size test keeps a second channel from taking its place when the first one has an empty
        // name.
        if (firstChannel_.empty() && channelSplashsDic.size() == 1) firstChannel_ = channel.channelName;
    }
    if (!channelSplashsDic.empty()) {
        currentSplashes = channelSplashsDic[firstChannel_];
        // Channel images A and B with a list holding C give A, B, C. currentSplashes keeps only
        // the channel's own part.
        std::vector<engine::AssetRef<engine::Texture>> all = currentSplashes;
        all.insert(all.end(), splashes.begin(), splashes.end());
        splashes = std::move(all);
    }
}

void SplashScreenManager::Start() {
    engine::World& world = engine::World::Current();
    if (!DisplaySplash) {
        world.LoadScene(nextSceneName);
        return;
    }
    NextSplash();
    async = world.LoadSceneAsync(nextSceneName);
    // Later uses of async test for null, so a failed load leaves the splashes playing without a
    // crash.
    if (async == nullptr) {
        engine::Log::Error("SplashScreenManager: the scene \"" + nextSceneName + "\" cannot be loaded");
        return;
    }
    async->allowSceneActivation = false;
}

// With three splashes this is true only from index 2 on. The test against 0 keeps it false before
// the first splash, when the index is still -1.
bool SplashScreenManager::LastSplashShown() const {
    return splashIndex >= 0 && splashIndex + 1 >= static_cast<int>(splashes.size());
}

void SplashScreenManager::StartFade(float from, float to) {
    splashOldAlphaValue = from;
    splashNewAlphaValue = to;
    // Set at once, so that a draw before the next Update already uses the fade's starting opacity.
    splashCurrentAlphaValue = from;
    splashStartFadeTimer = engine::Time::TimeAsDouble();
}

void SplashScreenManager::NextSplash() {
    // The index starts at -1, so the first call, made by Start, shows splash 0.
    if (splashIndex + 1 < static_cast<int>(splashes.size())) {
        ++splashIndex;
        StartFade(0.0f, 1.0f);
        return;
    }
    // No splash is left. Update has set the display timer just before calling here, so it must be
    // switched off too, or its end would start another fade from full opacity.
    if (loadingOver) {
        splashStartFadeTimer = -1.0;
        splashDisplayTimer = -1.0;
        DisplaySplash = true;
    }
}

void SplashScreenManager::Update() {
    const double now = engine::Time::TimeAsDouble();
    if (splashStartFadeTimer >= 0.0) {
        const double elapsed = now - splashStartFadeTimer;
        // The strict comparison sends a fade duration of 0 to the other branch, so the division
        // below never has a zero divisor.
        if (elapsed < splashFadeDuration) {
            const float t = static_cast<float>(elapsed / splashFadeDuration);
            // Linear blend: 0.75 s into a 3 s fade from 1 to 0, t is 0.25 and the opacity 0.75.
            splashCurrentAlphaValue = splashOldAlphaValue + (splashNewAlphaValue - splashOldAlphaValue) * t;
            // May hold for many frames in a row, which does no harm because NeedToChangeScence
            // only sets two flags to true.
            if (splashCurrentAlphaValue >= kActivationAlpha && LastSplashShown()) NeedToChangeScence();
        } else {
            // A frame that skipped the 95 % window of the last splash must not hold the
            // next scene back for good.
            if (LastSplashShown()) NeedToChangeScence();
            splashDisplayTimer = now;
            splashStartFadeTimer = -1.0;
            splashCurrentAlphaValue = splashNewAlphaValue;
            // The exact comparison works because this value is a target handed to StartFade, 0 or
            // 1, and not a computed blend.
            if (splashNewAlphaValue == 0.0f) NextSplash();
        }
    }
    if (splashDisplayTimer >= 0.0 && now - splashDisplayTimer >= splashDisplayDuration) {
        StartFade(1.0f, 0.0f);
        splashDisplayTimer = -1.0;
    }
}

// loadingOver lets NextSplash end the sequence; the operation's own flag lets the loaded scene
// activate. The first is set even without an operation.
void SplashScreenManager::NeedToChangeScence() {
    loadingOver = true;
    if (async != nullptr) async->allowSceneActivation = true;
}

void SplashScreenManager::LoadMainScene() { NeedToChangeScence(); }

void SplashScreenManager::sortSplashes() {
    splashes.clear();
    // A name that yields no texture is skipped, so this list gets no empty entries.
    for (const std::string& name : engine::Resources::List(kSplashFolder))
        if (std::shared_ptr<engine::Texture> texture = engine::Texture::LoadAsset(kSplashFolder + name))
            splashes.emplace_back(std::move(texture));
}

void SplashScreenManager::LoginSuccess() {
    if (engine::GameObject* circle = engine::World::Current().Find("LoadingCircle")) {
        circle->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (async != nullptr) async->allowSceneActivation = true;
}

engine::Routine SplashScreenManager::LoadGame() {
    auto operation = engine::World::Current().LoadSceneAsync(nextSceneName);
    if (operation == nullptr) co_return;
    co_await operation;
    loadingOver = true;
}

void SplashScreenManager::OnGUI() {
    if (!DisplaySplash) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Color old = engine::Gui::GetColor();
    const engine::Rect screen{0.0f, 0.0f, width, height};
    engine::Gui::SetColor(blackPixel ? engine::Color::White() : engine::Color::Black());
    engine::Gui::DrawTexture(screen, blackPixel.shared());
    const engine::Color shade = blackPixel ? engine::Color::White() : engine::Color::Black();
    engine::Gui::SetColor({shade.r, shade.g, shade.b, splashCurrentAlphaValue});
    engine::Gui::DrawTexture(screen, blackPixel.shared());
    // Without a valid index or a texture in that slot, only the black layers are drawn.
    if (splashIndex >= 0 && splashIndex < static_cast<int>(splashes.size()) && splashes[splashIndex]) {
        const engine::Texture& texture = *splashes[splashIndex];
        // Height over width; a texture without width counts as square.
        const float ratio = texture.Width() > 0 ? static_cast<float>(texture.Height()) / texture.Width() : 1.0f;
        float w = 0.0f;
        float h = 0.0f;
        // On a 1080 x 1920 screen at scale 0.6, an 800 x 400 image gets w = 648 and h = 324,
        // placed at (216, 798). At 1920 x 1080 it gets h = 648 and w = 1296. A square screen takes
        // the second branch.
        if (width > 0.0f && height / width > 1.0f) {
            w = splashScale * width;
            h = ratio * w;
        } else {
            h = splashScale * height;
            w = ratio > 0.0f ? h / ratio : h;
        }
        engine::Gui::SetColor({1.0f, 1.0f, 1.0f, splashCurrentAlphaValue});
        engine::Gui::DrawTexture({(width - w) * 0.5f, (height - h) * 0.5f, w, h}, splashes[splashIndex].shared());
    }
    // The colour is shared drawing state, so the caller's value is put back.
    engine::Gui::SetColor(old);
}

}  // namespace tilehop
