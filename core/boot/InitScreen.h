#pragma once
// The initialisation scene. When created it keeps the localisation manager across scene
// loads, obtains the save manager (which loads the five save sections) and the template
// registry (through IStartupServices), backs all sections up, and logs kInitError when a
// service is missing (start-up goes on). One second after its start it loads the main menu
// directly (without payload, or with firstPanelOfMenu as the panel it opens on when that is
// set), and stays above it as a cover: 0.5 s after the main menu has
// loaded it sets the cover's "out" trigger (when it has an animator) and is removed 0.6 s
// later.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class InitScreen : public engine::Component {
    ENGINE_COMPONENT(InitScreen)
  public:
    static constexpr const char* kInitError = "Inicializálási hiba!";
    static constexpr float waitBeforeMainMenu = 1.0f;
    static constexpr float waitBeforeGoOut = 0.5f;
    static constexpr const char* goOutTrigger = "out";
    static constexpr float goOutAnimLenght = 0.5f;
    static constexpr float comeInAnimLenght = 1.0f;
    // The cover is removed this long after its "out" trigger.
    static constexpr float kRemoveAfterOut = 0.6f;

    engine::Handle<engine::Animator> animator;
    // The panel the main menu opens on; empty for the menu's own first panel.
    std::string firstPanelOfMenu;
    // Whether every service was there when the scene was created.
    bool ServicesReady() const { return servicesReady_; }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("animator", animator);
        v.Field("firstPanelOfMenu", firstPanelOfMenu);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(const engine::Scene& scene);
    engine::Routine LoadMainMenu();
    engine::Routine GoOut();

    engine::EventToken loadedToken_{};
    bool registered_ = false;
    bool servicesReady_ = false;
};

}  // namespace tilehop
