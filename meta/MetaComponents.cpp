#include "meta/MetaComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "meta/options/FontManager.h"

void RegisterMetaComponents() { engine::ComponentRegistry::Ensure<FontManager>(); }
