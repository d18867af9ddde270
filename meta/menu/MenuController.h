#pragma once
// The main menu's scene controller. When created it instantiates the menu's templates (the
// config database, a beat clock, ...), initialises the beat clock at 177 beats per minute
// for every template that carries one (nothing in the menu starts it), pre-instantiates the
// character display models (through the scene's Preloader, when there is one) and
// sends "EnterTheMainInterfaceFristTime" on the first entry of a save. 0.15 s after its start
// it raises onMenuStarted once; the audio director starts the menu music on it.
#include <string>
#include <vector>

#include "audio/events/IMenuAudioHost.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class MenuController : public IMenuAudioHost {
    ENGINE_COMPONENT(MenuController)
  public:
    static constexpr const char* kFirstEntryKey = "EnterTheMainInterfaceFristTime";
    static constexpr double kStartedDelay = 0.15;

    engine::Event<> onMenuStarted;
    std::vector<engine::TemplateRef> prefabsToInstantiate;
    // The objects made from prefabsToInstantiate, in list order.
    std::vector<engine::Handle<engine::GameObject>> instantiated;
    // How often the beat clock was initialised (once per template that carries one).
    int beatClockInitialisations = 0;

    static MenuController* Instance();
    engine::Event<>& MenuStartedEvent() override { return onMenuStarted; }

    void Reflect(engine::FieldVisitor& v) override { v.Field("prefabsToInstantiate", prefabsToInstantiate); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine MenuStarted();
    static inline engine::Handle<MenuController> instance_;
};

}  // namespace tilehop
