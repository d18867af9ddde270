#include "meta/rewards/PhysicalStrength.h"

#include <charconv>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

PhysicalStrength* PhysicalStrength::Instance() {
    if (PhysicalStrength* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (PhysicalStrength* found = world.FindObjectOfType<PhysicalStrength>()) {
        instance = found;
        return found;
    }
    engine::GameObject* go = world.CreateGameObject("PhysicalStrength");
    world.DontDestroyOnLoad(go);
    return go->AddComponent<PhysicalStrength>();
}

void PhysicalStrength::Awake() {
    instance = this;
    LoadStoredValue();
}

void PhysicalStrength::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void PhysicalStrength::LoadStoredValue() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    const std::optional<std::string> stored = save->GetSignIn(kValuesKey);
    if (!stored || stored->empty()) {
        save->SetSignIn(kValuesKey, std::to_string(kRefillMaximum));
        PhysicalValues = kRefillMaximum;
        return;
    }
    int32_t value = 0;
    const char* first = stored->data();
    const char* last = first + stored->size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        Logger::LogError("PhysicalStrength: unreadable stored stamina \"" + *stored + "\"; using " +
                         std::to_string(kRefillMaximum));
        value = kRefillMaximum;
    }
    PhysicalValues = value;
}

void PhysicalStrength::UpCountdownTime() {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetSignIn(kValuesKey, std::to_string(PhysicalValues));
        save->Save(SaveDataType::SignIn, false);
    }
    PhysicalValuesText = std::to_string(PhysicalValues);
    if (PhysicalValues >= kRefillMaximum) GameCountTimeText.clear();
}

}  // namespace tilehop
