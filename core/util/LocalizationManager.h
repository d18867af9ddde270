#pragma once
// The game's localisation manager: the scene object through which the application core reads
// the texts of the current language (ILocalization), over the shared platform localisation.
// One instance lives on its own object kept across scene loads; the start-up makes it
// (`Ensure`). Changing the language goes through the shared localisation
// (`platform::Localization::Shared().SetLanguage`), which every manager reads.
#include <optional>
#include <string>

#include "core/util/ILocalization.h"
#include "engine/scene/Component.h"

namespace engine {
class World;
}

namespace tilehop {

class LocalizationManager : public engine::Component, public ILocalization {
    ENGINE_COMPONENT(LocalizationManager)

  public:
    static constexpr const char* kObjectName = "LocalizationManager";

    std::string Localize(const std::string& key) const override;
    std::string CurrentLanguageCode() const override;
    std::optional<std::string> UpperCase(const std::string& text) const override;

    // The manager of world's loaded scenes, made on its own object kept across scene loads
    // when there is none.
    static LocalizationManager* Ensure(engine::World& world);
};

}  // namespace tilehop
