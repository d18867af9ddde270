#pragma once
// Where each accessory sits on each character: per character a list of groups, each listing
// accessories and the local pose their spot takes (the head, face and left hand from
// `transform`, the right hand from `transformHand`). Loaded from the resource
// "AlignmentDatabase".
//
// Instance: the stored database (stored when one is created) while it exists; else the first
// one in the loaded scenes; else a copy of the resource, instantiated and stored (null, logged,
// when the resource is missing).
#include <string>
#include <vector>

#include "core/model/AccesoryType.h"
#include "core/model/CharacterId.h"
#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
class Transform;
}

namespace tilehop {

class AlignmentDatabase : public engine::Component {
    ENGINE_COMPONENT(AlignmentDatabase)

  public:
    static constexpr const char* kResource = "AlignmentDatabase";

    struct AccessoryTransform {
        engine::Vector3 pos;
        engine::Vector3 rot;  // Euler degrees
        engine::Vector3 scale{1.0f, 1.0f, 1.0f};

        // Sets the local position, scale and rotation of target.
        void ApplyTo(engine::Transform& target) const;

        void Reflect(engine::FieldVisitor& v) {
            v.Field("pos", pos);
            v.Field("rot", rot);
            v.Field("scale", scale);
        }
    };

    struct GroupObject {
        std::string groupName;
        AccesoryType accType = AccesoryType::Hat;  // descriptive only
        std::vector<HatId> hatList;
        std::vector<FaceId> faceList;
        std::vector<HandId> handList;
        AccessoryTransform transform;      // head, face, left hand
        AccessoryTransform transformHand;  // right hand

        void Reflect(engine::FieldVisitor& v) {
            v.Field("groupName", groupName);
            v.Field("accType", accType);
            v.Field("hatList", hatList);
            v.Field("faceList", faceList);
            v.Field("handList", handList);
            v.Field("transform", transform);
            v.Field("transformHand", transformHand);
        }
    };

    struct Entry {
        std::string name;
        CharacterId id = CharacterId::None;
        std::vector<GroupObject> groupList;

        void Reflect(engine::FieldVisitor& v) {
            v.Field("name", name);
            v.Field("id", id);
            v.Field("groupList", groupList);
        }
    };

    std::vector<Entry> entryList;

    static AlignmentDatabase* Instance();

    // The first entry of the character, or null.
    const Entry* Find(CharacterId id) const;

    void Reflect(engine::FieldVisitor& v) override { v.Field("entryList", entryList); }

  protected:
    void Awake() override;

  private:
    static inline engine::Handle<AlignmentDatabase> instance;
};

}  // namespace tilehop
