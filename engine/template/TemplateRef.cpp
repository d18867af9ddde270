/*
 * Loads a template on first use and keeps a handle to it, loading again if the handle no longer
 * yields an object.
 */
#include "engine/template/TemplateRef.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Templates.h"

namespace engine {

GameObject* TemplateRef::Get() const {
    if (path_.empty()) return nullptr;
    if (GameObject* go = cached_.Get()) return go;
    GameObject* go = Templates::Load(path_);
    cached_ = go;
    return go;
}

}  // namespace engine
