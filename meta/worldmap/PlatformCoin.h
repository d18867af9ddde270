#pragma once
// One level on the world map: its running number, its best progress (or the tutorial's word),
// a lock while it is locked, and a glow while selected. The lock of a newly unlocked level
// bursts the first time the map shows it (half a second apart, the first after one second);
// a tap (pointer pressed and released over its collider) selects it or says it is locked;
// Play loads the game scene with it 0.6 s later.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/EventData.h"

namespace tilehop {

class LockDestruct;
class WorldMapController;

class PlatformCoin : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(PlatformCoin)
  public:
    static constexpr const char* kStampColor = "_StampColor";
    static constexpr const char* kIdleState = "platformcoin_idle";
    static constexpr const char* kDestructState = "platformcoin_destruct";
    static constexpr float kIdleStep = 0.051415f;
    static constexpr float kLoadDelay = 0.6f;
    static constexpr int kIngameScene = 3;

    engine::Handle<LockDestruct> destructor;
    static inline std::vector<engine::Handle<PlatformCoin>> allCoins;
    // Colour keys over progress 0..1 of the percent label (evenly spaced; empty: white).
    std::vector<engine::Color> grad;
    std::shared_ptr<engine::Material> material;
    engine::Color selectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Handle<engine::GameObject> selectedGlow;
    std::vector<engine::Color> themeDefaultColors;
    engine::Handle<engine::TextMesh> levelIndexText, percentText;
    engine::Handle<engine::GameObject> lockObject;
    engine::Handle<engine::Animator> animator;
    bool locked = false;
    std::string levelResource;
    int32_t levelPackNumber = 0;
    int32_t levelNumber = 0;
    engine::Handle<WorldMapController> controller;
    engine::Vector3 originalPos{};
    bool selected = false;
    static inline int colorId = -1;
    static inline bool interactable = true;
    static inline int32_t unlockIndex = 0;
    // Raised when a platform's lock has just burst.
    static inline engine::Event<PlatformCoin&> OnBoom;

    bool IsTutorial() const { return levelPackNumber == 0 && levelNumber == 0; }
    // The percent label's parent (the label itself when it has none).
    engine::Transform* LabelRoot() const;
    // The label's text for a progress: "12 %" (halves to even).
    static std::string PercentLabel(float progress);

    void UpdateStatus();
    void Deselect();
    void Click();  // as a tap: the action runs one frame later
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPopupClose() { interactable = true; }
    void LoadLevel();
    void StartAnim();
    // The delay of the lock burst the last status pass scheduled (< 0 for none).
    float ScheduledBurst() const { return scheduledBurst; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine ClickNextFrame();
    engine::Routine DelayedLoadLevel();
    engine::Routine BoomAfter(float delay);
    void SelectNow();
    void Paint(const engine::Color& color);
    engine::Color GradientAt(float t) const;

    float scheduledBurst = -1.0f;
};

}  // namespace tilehop
