/*
 * Enters the character databases, model helpers and costume panels in the engine's component
 * registry, with one Ensure call for each class. The headers are included for the class
 * definitions that these template calls work on.
 */
#include "characters/CharacterComponents.h"

#include "characters/data/AccesoriesDatabase.h"
#include "characters/data/AlignmentDatabase.h"
#include "characters/data/ColorDatabase.h"
#include "characters/model/AccessoryColorHelper.h"
#include "characters/model/BlobMatrialController.h"
#include "characters/model/BlobToMenu.h"
#include "characters/model/BoundingCalculator.h"
#include "characters/model/MovableAccessories.h"
#include "characters/model/Preloader.h"
#include "characters/panels/AccessoriesTest.h"
#include "characters/panels/CostumeChooser.h"
#include "characters/panels/CostumeUI.h"
#include "engine/template/ComponentRegistry.h"

namespace tilehop {

// A new character component that only templates name needs its own Ensure line and include here.
// The call belongs before the first template that uses one of these classes is built.
void RegisterCharacterComponents() {
    engine::ComponentRegistry::Ensure<AccesoriesDatabase>();
    engine::ComponentRegistry::Ensure<AlignmentDatabase>();
    engine::ComponentRegistry::Ensure<ColorDatabase>();
    engine::ComponentRegistry::Ensure<AccessoryColorHelper>();
    engine::ComponentRegistry::Ensure<MovableAccessories>();
    engine::ComponentRegistry::Ensure<BlobMatrialController>();
    engine::ComponentRegistry::Ensure<BlobToMenu>();
    engine::ComponentRegistry::Ensure<BoundingCalculator>();
    engine::ComponentRegistry::Ensure<Preloader>();
    engine::ComponentRegistry::Ensure<AccessoriesTest>();
    engine::ComponentRegistry::Ensure<CostumeChooser>();
    engine::ComponentRegistry::Ensure<CostumeUI>();
}

}  // namespace tilehop
