/*
 * Keeps one level's platform in step with the save data and carries a tap through to the game
 * scene. UpdateStatus reads lock and progress, resets the selection look and picks either the lock
 * burst or the idle animation. A tap ends in the locked message or in SelectNow, which tells the
 * map controller; LoadLevel stores the stage, builds the payload and loads the scene. Static
 * members tie the platforms together: the list used to clear selections, the tap switch and the
 * counter that staggers bursts.
 */
#include "meta/worldmap/PlatformCoin.h"

#include <algorithm>
#include <cmath>

#include "core/boot/SceneLoader.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/TutorialData.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/worldmap/LockDestruct.h"
#include "meta/worldmap/WorldMapController.h"

namespace tilehop {

namespace {

constexpr const char* kFirstClickKey = "FirstClickOnExplanation";
constexpr const char* kGenericPopup = "GenericPopup";
constexpr const char* kWorldMapKeyword = "WORLD_MAP";

// Without an analysis manager the event is dropped; null parameters select the overload that takes
// the id alone.
void SendEvent(const std::string& id, const nlohmann::json& parameters = nullptr) {
    AnalysisManager* analytics = AnalysisManager::Instance();
    if (analytics == nullptr) return;
    if (parameters.is_null()) {
        analytics->onEvent(id);
    } else {
        analytics->onEvent(id, parameters);
    }
}

}  // namespace

void PlatformCoin::Reflect(engine::FieldVisitor& v) {
    v.Field("destructor", destructor);
    v.Field("grad", grad);
    v.Field("selectedColor", selectedColor);
    v.Field("selectedGlow", selectedGlow);
    v.Field("themeDefaultColors", themeDefaultColors);
    v.Field("levelIndexText", levelIndexText);
    v.Field("percentText", percentText);
    v.Field("lockObject", lockObject);
    v.Field("animator", animator);
    v.Field("levelResource", levelResource);
    v.Field("levelPackNumber", levelPackNumber);
    v.Field("levelNumber", levelNumber);
}

void PlatformCoin::Awake() {
    if (auto* renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)) {
        if (const auto& shared = renderer->SharedMaterial()) {
            // A private copy of the material lets Paint colour this platform without touching
            // others that share the original.
            material = std::make_shared<engine::Material>(*shared);
            renderer->SetMaterial(material);
        }
    }
    // Looked up once for all platforms; -1 means not resolved yet.
    if (colorId == -1) colorId = engine::Shader::PropertyToID(kStampColor);
    allCoins.emplace_back(this);
    // The label stays where the template puts it until the map records its place: moving it
    // "back" to a position not yet recorded would send every label to the world's origin.
    if (engine::Transform* label = LabelRoot()) originalPos = label->Position();
    // Comes last because it paints with the material and colour id set above and moves the label
    // to originalPos.
    Deselect();
}

void PlatformCoin::OnDestroy() {
    // Dead handles are swept out along with this one, so the static list does not gather
    // leftovers.
    std::erase_if(allCoins, [this](const engine::Handle<PlatformCoin>& h) { return h.Get() == this || !h; });
}

engine::Transform* PlatformCoin::LabelRoot() const {
    engine::TextMesh* label = percentText.Get();
    if (label == nullptr) return nullptr;
    engine::Transform* parent = label->transform()->Parent();
    return parent != nullptr ? parent : label->transform();
}

std::string PlatformCoin::PercentLabel(float progress) {
    // With the default rounding mode 0.125 becomes 12.5 and then 12, while 0.375 becomes 37.5 and
    // then 38.
    const double p = std::nearbyint(static_cast<double>(progress) * 100.0);
    return std::to_string(static_cast<int64_t>(p)) + " %";
}

void PlatformCoin::Paint(const engine::Color& color) {
    if (!material) return;
    material->SetColor(colorId, color);
    // Our lit shader draws "_Color": the stamp colour is what the player sees.
    material->SetColor("_Color", color);
}

void PlatformCoin::Deselect() {
    if (!themeDefaultColors.empty()) {
        // A pack number beyond the list takes the last colour: pack 7 with three colours uses
        // index 2.
        const size_t i =
            static_cast<size_t>(std::clamp<int32_t>(levelPackNumber, 0, int32_t(themeDefaultColors.size()) - 1));
        Paint(themeDefaultColors[i]);
    }
    if (engine::GameObject* glow = selectedGlow.Get()) glow->SetActive(false);
    // The label returns to its recorded place; the tutorial's label then gets the map's offset
    // even while it is not selected.
    if (engine::Transform* label = LabelRoot()) {
        label->SetPosition(originalPos);
        WorldMapController* map = controller.Get();
        if (IsTutorial() && map != nullptr) label->SetPosition(label->Position() + map->offsetForPercent);
    }
    selected = false;
}

engine::Color PlatformCoin::GradientAt(float t) const {
    if (grad.empty()) return engine::Color::White();
    if (grad.size() == 1) return grad[0];
    // With three keys, t = 0.75 gives x = 1.5, so i = 1 and f = 0.5: halfway between the second
    // and third key. At t = 1 the limit on i keeps b inside the list, and f = 1 yields the last
    // key.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(grad.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), grad.size() - 2);
    const float f = x - static_cast<float>(i);
    const engine::Color& a = grad[i];
    const engine::Color& b = grad[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void PlatformCoin::UpdateStatus() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    locked = !save->IsLevelUnlcokked(levelPackNumber, levelNumber);
    const auto progress = save->GetLevelProgress(levelPackNumber, levelNumber);
    const bool notShown = progress && progress->unlockedAndNotShown;
    Deselect();
    // A newly unlocked level still shows its lock, because the burst needs the pieces on screen.
    if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(locked || notShown);
    if (engine::TextMesh* label = percentText.Get()) label->gameObject()->SetActive(!locked);
    scheduledBurst = -1.0f;
    if (notShown) {
        // unlockIndex counts the bursts of the current pass: the first platform waits 1 s, the
        // second 1.5 s, the third 2 s. The controller resets it around each pass.
        const float delay = static_cast<float>(unlockIndex) * 0.5f + 1.0f;
        scheduledBurst = delay;
        if (LockDestruct* lock = destructor.Get()) lock->Destruct(delay);
        if (gameObject()->ActiveInHierarchy()) StartCoroutine(BoomAfter(delay));
        ++unlockIndex;
        // Cleared once the burst is scheduled, so a later pass that reads this record goes
        // straight to the idle animation.
        progress->unlockedAndNotShown = false;
    } else {
        StartAnim();
    }
    const float fraction = progress ? progress->percent : 0.0f;
    engine::TextMesh* label = percentText.Get();
    if (label == nullptr) return;
    if (locked) {
        label->text.clear();
    } else if (IsTutorial()) {
        label->text = GuiText::UpperLocalized("WorldMap.Tutorial");
    } else {
        label->text = PercentLabel(fraction);
        const double p = std::nearbyint(static_cast<double>(fraction) * 100.0);
        // The colour follows the rounded percentage, so it agrees with the text: 0.996 reads "100
        // %" and gets the last key's colour.
        label->color = GradientAt(static_cast<float>(p / 100.0));
        if (p != 100.0) SendEvent("LevelPopulationDistribution", {{"Levelnumber", "LevelProgressSave"}});
    }
}

void PlatformCoin::StartAnim() {
    // The start offset grows with the level number, so neighbouring platforms do not move in step;
    // level 10 starts at 0.51415.
    if (engine::Animator* a = animator.Get()) a->Play(kIdleState, 0, static_cast<float>(levelNumber) * kIdleStep);
}

// The destruct state plays at once, while the event waits for the same delay that was handed to
// LockDestruct.
engine::Routine PlatformCoin::BoomAfter(float delay) {
    co_await engine::WaitUntil([this] { return gameObject()->ActiveInHierarchy(); });
    if (engine::Animator* a = animator.Get()) a->Play(kDestructState);
    co_await engine::WaitForSeconds(delay);
    OnBoom.Invoke(*this);
}

void PlatformCoin::OnPointerClick(engine::PointerEventData&) { Click(); }

void PlatformCoin::Click() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(ClickNextFrame());
}

// The switch and the lock are tested after the wait, so a tap is judged by the state one frame
// later; taps turned off in between drop it.
engine::Routine PlatformCoin::ClickNextFrame() {
    co_await engine::NextFrame();
    if (!interactable) co_return;
    if (locked) {
        interactable = false;
        engine::Handle<PlatformCoin> self(this);
        // Okay and close share this callback, so either way of leaving the message turns taps on
        // again.
        auto close = [] { interactable = true; };
        if (auto* gui = Varel::GuiManager::GuiPanelManager::Instance()) {
            gui->OpenPopup(kGenericPopup, GenericMessageData::New()
                                              ->Header(GuiText::UpperLocalized("Popup.Generic.LevelLocked"))
                                              ->Message({GuiText::Localized("Popup.Generic.LevelLockedDescription")})
                                              ->Okay(close)
                                              ->Closeable(close)
                                              ->ToDictionary());
        }
        co_return;
    }
    SelectNow();
}

void PlatformCoin::SelectNow() {
    // This platform is deselected too, which puts its label back in place; a second tap therefore
    // does not raise it further.
    for (const auto& handle : allCoins) {
        if (PlatformCoin* coin = handle.Get()) coin->Deselect();
    }
    Paint(selectedColor);
    if (engine::GameObject* glow = selectedGlow.Get()) glow->SetActive(true);
    selected = true;
    WorldMapController* map = controller.Get();
    if (engine::Transform* label = LabelRoot(); label != nullptr && map != nullptr)
        label->SetPosition(label->Position() + map->offsetForPercent);
    if (map != nullptr) map->PlatformClicked(*this);
    if (!IsTutorial()) return;
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    const std::optional<std::string> first = save->GetSignIn(kFirstClickKey);
    // Any non-empty stored value marks the first tap as done, so the event is sent once and the
    // text itself does not matter.
    if (first && !first->empty()) return;
    SendEvent(kFirstClickKey);
    save->SetSignIn(kFirstClickKey, "Frist");
    save->Save(SaveDataType::SignIn);
}

void PlatformCoin::LoadLevel() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(DelayedLoadLevel());
}

engine::Routine PlatformCoin::DelayedLoadLevel() {
    if (locked) Logger::Log("Loading locked level!");
    // WorldMapController::Enabling reads this stage back to choose the platform it returns to.
    if (SaveManager* save = SaveManager::Instance()) save->SetLastPlayedStage(levelPackNumber, levelNumber);
    auto payload = std::make_shared<engine::AnyTable>();
    if (!IsTutorial()) {
        payload->Set(GameController::StageData_, StageData(levelResource, levelPackNumber, levelNumber));
        SendEvent("NumberOfEntrants,Times", {{"Leveltime", levelResource}});
        Logger::LogError("正常关卡时候调用点！" + levelResource + "   " + std::to_string(levelPackNumber) + "  " +
                         std::to_string(levelNumber));
    } else {
        // The tutorial takes the registry's resource for pack 0, level 0 and falls back to this
        // platform's own when there is none.
        const PrefabDatabase* registry = PrefabDatabase::Instance();
        const std::optional<std::string> first = registry != nullptr ? registry->GetLevelResource(0, 0) : std::nullopt;
        payload->Set(GameController::TutorialData_, TutorialData(first.value_or(levelResource), 0));
        SendEvent("StartToExplain");
    }
    // Listeners hear of the load before the wait, so they have kLoadDelay seconds to react; the
    // map's shader keyword stays on until just before the scene changes.
    if (WorldMapController* map = controller.Get()) map->onLevelLoading.Invoke();
    co_await engine::WaitForSeconds(kLoadDelay);
    engine::ShaderGlobals::DisableKeyword(kWorldMapKeyword);
    SceneLoader::LoadLevel(kIngameScene, true, payload);
}

}  // namespace tilehop
