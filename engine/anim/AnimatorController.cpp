/*
 * Reads an animator description from a JSON resource by running the description's own Reflect over
 * a field reader.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/template/JsonFieldReader.h"

namespace engine {

bool AnimatorControllerDesc::Load(const std::string& path, AnimatorControllerDesc& out) {
    auto json = Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        Log::Error("Animator: no controller resource '" + path + "'");
        return false;
    }
    // Filled as a local value first, so `out` keeps its old contents when the resource is refused.
    AnimatorControllerDesc desc;
    JsonFieldReader reader(*json, "animator controller '" + path + "'", JsonFieldReader::Pass::ValuesOnly, nullptr);
    desc.Reflect(reader);
    reader.Finish();
    out = std::move(desc);
    return true;
}

}  // namespace engine
