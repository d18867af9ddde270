#include "engine/template/Templates.h"

#include "engine/core/Log.h"

namespace engine {

GameObject* Templates::Load(const std::string& path) {
    Log::Error("Templates: cannot load '" + path + "' yet");
    return nullptr;
}

}  // namespace engine
