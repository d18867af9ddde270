#include "gameplay/run/RunComponents.h"
#include "audio/events/AudioComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/InterimIngameGui.h"
#include "gameplay/run/LevelController.h"
#include "gameplay/run/StartMachineController.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

void RegisterRunComponents() {
    tilehop::RegisterAudioGameComponents();
    engine::ComponentRegistry::Ensure<GameController>();
    engine::ComponentRegistry::Ensure<BeatController>();
    engine::ComponentRegistry::Ensure<GameInputController>();
    engine::ComponentRegistry::Ensure<LevelController>();
    engine::ComponentRegistry::Ensure<BallController>();
    engine::ComponentRegistry::Ensure<Ball>();
    engine::ComponentRegistry::Ensure<PlayStatsController>();
    engine::ComponentRegistry::Ensure<InterimIngameGui>();
    engine::ComponentRegistry::Ensure<CameraController>();
    engine::ComponentRegistry::Ensure<StartMachineController>();
    engine::ComponentRegistry::Ensure<EndlessController>();
    engine::ComponentRegistry::Ensure<SegmentDatabase>();
}

}  // namespace tilehop
