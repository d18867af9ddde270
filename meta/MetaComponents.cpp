#include "meta/MetaComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "meta/options/FontManager.h"
#include "meta/services/MetaGuiHost.h"

namespace tilehop {

void RegisterMetaComponents() {
    engine::ComponentRegistry::Ensure<FontManager>();
    engine::ComponentRegistry::Ensure<tilehop::MetaGuiHost>();
}

}  // namespace tilehop
