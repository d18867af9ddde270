#pragma once
// The menu's pool of display models: one dressed model per offered character and one copy per
// hat and hand accessory, each inside a container under the preloader, made once when the menu
// starts and handed out by identifier to the selection and customisation panels. Scene sound
// emitters under it stay silent (IDisplayPreloader).
//
// Instance: the preloader stored when it was created, while it exists; else the first one in
// the loaded scenes (then stored).
#include <map>
#include <vector>

#include "core/model/CharacterId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/util/IDisplayPreloader.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class Preloader : public IDisplayPreloader {
    ENGINE_COMPONENT(Preloader)

  public:
    using ObjectHandle = engine::Handle<engine::GameObject>;

    engine::TemplateRef characterContainerPrefab;
    // Its first child, the transformer, carries a BoundingCalculator.
    engine::TemplateRef accessoryContainerPrefab;

    std::map<HandId, ObjectHandle> handContainers;
    std::map<HandId, ObjectHandle> handTransformer;
    std::map<HandId, ObjectHandle> handObjectLefts;   // may be empty
    std::map<HandId, ObjectHandle> handObjectRights;  // may be empty
    std::map<HatId, ObjectHandle> hatObjects;
    std::map<HatId, ObjectHandle> hatContainers;
    std::map<HatId, ObjectHandle> hatTransformers;
    std::map<CharacterId, ObjectHandle> characters;
    std::map<CharacterId, ObjectHandle> containers;

    static Preloader* Instance();

    // One container and model per template (the offered ball templates in table order, as the
    // prefab registry lists them), stored under the model's character. Each model dresses itself
    // when it starts.
    void LoadCharacters(const std::vector<engine::GameObject*>& ballTemplates);
    // Every hat of the accessory database that has a template (others are skipped).
    void LoadHats();
    // Every hand of the accessory database, also one without templates (empty copies).
    void LoadHands();

    void GetCharacter(CharacterId id, engine::GameObject*& container, engine::GameObject*& blob) const;
    void GetHat(HatId id, engine::GameObject*& container, engine::GameObject*& hatObject,
                engine::GameObject*& transformer) const;
    void GetHand(HandId id, engine::GameObject*& container, engine::GameObject*& transformer, engine::GameObject*& left,
                 engine::GameObject*& right) const;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("characterContainerPrefab", characterContainerPrefab);
        v.Field("accessoryContainerPrefab", accessoryContainerPrefab);
    }

  protected:
    void Awake() override;

  private:
    // A new accessory container and its transformer marked with the kind; false (logged)
    // without a container template or a transformer child.
    bool NewAccessoryContainer(int kind, engine::GameObject*& container, engine::GameObject*& transformer);

    static inline engine::Handle<Preloader> inst;
};

}  // namespace tilehop
