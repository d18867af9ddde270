#include "visuals/batching/Batchable.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void Batchable::Awake() {
    filter = GetComponent<engine::MeshFilter>();
    renderer = GetComponent<engine::MeshRenderer>();
}

void Batchable::Start() {
    if (batchOnStart) StartBatching(false);
}

bool Batchable::NullCheck() const {
    const std::string& name = gameObject()->Name();
    engine::MeshFilter* f = filter.Get();
    if (f == nullptr) {
        Logger::Log("MeshFilter is null on " + name);
        return false;
    }
    if (!f->SharedMesh()) {
        Logger::Log("Mesh is null on " + name);
        return false;
    }
    engine::MeshRenderer* r = renderer.Get();
    if (r == nullptr) {
        Logger::Log("MeshRenderer is null on " + name);
        return false;
    }
    if (r->MaterialCount() == 0) {
        Logger::Log("SharedMaterials.Length is 0 on " + name);
        return false;
    }
    for (size_t i = 0; i < r->MaterialCount(); ++i) {
        if (!r->SharedMaterialAt(i)) {
            Logger::Log("There is an empty material slot on [" + name + "]");
            return false;
        }
    }
    return true;
}

void Batchable::StartBatching(bool /*useCameraCulling*/) {
    if (batchable || !NullCheck()) return;
    visible = gameObject()->ActiveInHierarchy() && renderer->Enabled();
    batchable = true;
}

void Batchable::OnObjectChanged() {
    if (!batchable) return;
    // Registration lives in the batch tree of the tag; until the tree keeps members there is
    // nothing to move, and the object stays merged.
}

void Batchable::SetVisible(bool visible_) {
    if (engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(visible_);
    visible = visible_;
}

void Batchable::Reflect(engine::FieldVisitor& v) {
    v.Field("batchOnStart", batchOnStart);
    v.Field("batchingTag", batchingTag);
}

}  // namespace tilehop
