/*
 * Prepares the menu scene in Awake and announces it later through onMenuStarted, kStartedDelay
 * seconds after Start. Awake first instantiates the listed prefabs, so that the lookups after them
 * can also find what those copies bring, then fills the preloader and finally records the first
 * entry.
 */
#include "meta/menu/MenuController.h"

#include "characters/data/AccesoriesDatabase.h"
#include "characters/model/Preloader.h"
#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameController.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop {

// Also works before Awake by searching the current world; a hit is cached, a miss is searched
// again on the next call.
MenuController* MenuController::Instance() {
    if (MenuController* cached = instance_.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    MenuController* found = engine::World::Current().FindObjectOfType<MenuController>();
    if (found != nullptr) instance_ = found;
    return found;
}

void MenuController::Awake() {
    instance_ = this;
    engine::World& world = gameObject()->world();
    for (const engine::TemplateRef& ref : prefabsToInstantiate) {
        if (ref.Empty()) continue;
        engine::GameObject* original = ref.Get();
        if (original == nullptr) continue;
        engine::GameObject* copy = world.Instantiate(*original);
        instantiated.emplace_back(copy);
        if (copy->GetComponent<BeatController>() != nullptr) {
            // The clock set up is the one Instance() returns, which need not be this copy.
            if (BeatController* clock = BeatController::Instance()) {
                clock->Initialize(BeatTimeline(GameController::BPM));
                ++beatClockInitialisations;
            }
        }
    }
    if (Preloader* preloader = world.FindObjectOfType<Preloader>()) {
        // The pool and the accessory panel read the accessory database of the menu scene.
        if (AccesoriesDatabase::Instance() == nullptr) engine::Templates::Instantiate(AccesoriesDatabase::kResource);
        // Without a registry only the characters are skipped; hats and hands still load.
        PrefabDatabase* registry = PrefabDatabase::Instance();
        if (registry != nullptr) preloader->LoadCharacters(registry->GetAllBallPrefab());
        preloader->LoadHats();
        preloader->LoadHands();
    }
    // The mark is stored even when no analytics manager exists, so a later visit with the same
    // save does not send the event.
    if (SaveManager* save = SaveManager::Instance(); save != nullptr && !save->GetSignIn(kFirstEntryKey)) {
        if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent(kFirstEntryKey);
        save->SetSignIn(kFirstEntryKey, "Frist");
        save->Save(SaveDataType::SignIn, false);
    }
}

void MenuController::Start() { StartCoroutine(MenuStarted()); }

engine::Routine MenuController::MenuStarted() {
    co_await engine::WaitForSeconds(kStartedDelay);
    onMenuStarted.Invoke();
}

void MenuController::OnDestroy() {
    // A newer controller may have taken the slot in its Awake; it must stay registered when this
    // one goes.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace tilehop
