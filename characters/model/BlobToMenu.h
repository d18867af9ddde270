#pragma once
// Puts a passive copy of a character into a menu scene: the template is instantiated under this
// object at its origin with its play behaviour switched off.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class BlobToMenu : public engine::Component {
    ENGINE_COMPONENT(BlobToMenu)

  public:
    engine::TemplateRef blob;                     // the character template
    engine::Handle<engine::GameObject> blobCopy;  // its copy, once created

    void Reflect(engine::FieldVisitor& v) override { v.Field("blob", blob); }

  protected:
    void Awake() override;
};

}  // namespace tilehop
