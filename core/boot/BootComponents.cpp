/*
 * Puts the component types named by the start-up scene files into the component registry, which
 * has to happen before those scenes are loaded.
 */
#include "core/boot/BootComponents.h"
#include "core/boot/ApplicationController.h"
#include "core/boot/SplashController.h"

#include "core/boot/AgreementScreen.h"
#include "core/boot/BackToMenuScene.h"
#include "core/boot/ImmersiveModeEnabler.h"
#include "core/boot/InitScreen.h"
#include "core/boot/SplashScreen.h"
#include "core/boot/SplashScreenManager.h"
#include "core/gui/LocalizedFont.h"
#include "core/gui/LocalizedLabel.h"
#include "engine/template/ComponentRegistry.h"

namespace tilehop {

void RegisterBootComponents() {
    // LoadingScene is absent from this list because SceneLoader::LoadLevel ensures it itself on
    // each accepted request.
    engine::ComponentRegistry::Ensure<SplashScreenManager>();
    engine::ComponentRegistry::Ensure<InitScreen>();
    engine::ComponentRegistry::Ensure<SplashScreen>();
    engine::ComponentRegistry::Ensure<AgreementScreen>();
    engine::ComponentRegistry::Ensure<BackToMenuScene>();
    engine::ComponentRegistry::Ensure<SplashController>();
    engine::ComponentRegistry::Ensure<ApplicationController>();
    engine::ComponentRegistry::Ensure<ImmersiveModeEnabler>();
    // The last two types live in core/gui but are registered here as well.
    engine::ComponentRegistry::Ensure<LocalizedLabel>();
    engine::ComponentRegistry::Ensure<LocalizedFont>();
}

}  // namespace tilehop
