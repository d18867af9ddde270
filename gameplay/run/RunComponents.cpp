/*
 * Makes the component types of the game scene known to the component registry in one call.
 * Templates can name a component by its type name alone, so the registration has to come before a
 * template that uses one of these types is instantiated. The long include list serves only these
 * calls.
 */
#include "gameplay/run/RunComponents.h"

#include "audio/events/AudioComponents.h"
#include "characters/CharacterComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/hud/AnimatorStateFade.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/hud/CountDown.h"
#include "gameplay/hud/DailyChallengeDifficultyIndicator.h"
#include "gameplay/hud/GodMode.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/hud/IngameGuiPanel.h"
#include "gameplay/hud/TapIndicatorImage.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/LevelController.h"
#include "gameplay/run/StartMachineController.h"
#include "gameplay/stats/PlayStatsController.h"
#include "gameplay/tutorial/JumpIndicator.h"
#include "gameplay/tutorial/JumpIndicatorController.h"
#include "gameplay/tutorial/TutorialController.h"
#include "gameplay/tutorial/TutorialPopup.h"

namespace tilehop {

// A new component type that run templates name needs its own line here, unless the code that
// instantiates the template registers it. Level is such a case: LevelController ensures it just
// before it makes the view.
void RegisterRunComponents() {
    // Character and audio components are registered by their own functions, so additions to those
    // groups belong there.
    RegisterCharacterComponents();
    tilehop::RegisterAudioGameComponents();
    engine::ComponentRegistry::Ensure<GameController>();
    engine::ComponentRegistry::Ensure<BeatController>();
    engine::ComponentRegistry::Ensure<GameInputController>();
    engine::ComponentRegistry::Ensure<LevelController>();
    engine::ComponentRegistry::Ensure<BallController>();
    engine::ComponentRegistry::Ensure<Ball>();
    engine::ComponentRegistry::Ensure<PlayStatsController>();
    // The HUD's types follow, with the manager and panel that take the place of InterimIngameGui;
    // the interim component itself is not registered here.
    engine::ComponentRegistry::Ensure<tilehop::IngameGuiManager>();
    engine::ComponentRegistry::Ensure<tilehop::IngameGuiPanel>();
    engine::ComponentRegistry::Ensure<tilehop::AnimatorStateFade>();
    engine::ComponentRegistry::Ensure<tilehop::TapIndicatorImage>();
    engine::ComponentRegistry::Ensure<tilehop::CountDown>();
    engine::ComponentRegistry::Ensure<tilehop::ButtonPause>();
    engine::ComponentRegistry::Ensure<tilehop::GodMode>();
    engine::ComponentRegistry::Ensure<tilehop::DailyChallengeDifficultyIndicator>();
    engine::ComponentRegistry::Ensure<tilehop::TutorialController>();
    engine::ComponentRegistry::Ensure<tilehop::TutorialPopup>();
    engine::ComponentRegistry::Ensure<tilehop::JumpIndicatorController>();
    engine::ComponentRegistry::Ensure<tilehop::JumpIndicator>();
    engine::ComponentRegistry::Ensure<CameraController>();
    engine::ComponentRegistry::Ensure<StartMachineController>();
    engine::ComponentRegistry::Ensure<EndlessController>();
    engine::ComponentRegistry::Ensure<SegmentDatabase>();
}

}  // namespace tilehop
