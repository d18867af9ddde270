#pragma once
// Places the run's two machines (a StartMachine template) and forwards the run's moments to
// them: the start machine stands on the level's start cell and comes in full when the run
// has been initialised (its drop animation makes the ball appear); the end machine stands on
// the end cell and comes in empty when the ball reaches the end tile.
//
// The game controller calls Initialize(isRestarted) during every initialisation (after the
// level and the ball exist), ReInitForRestart() before a restart in place, and SkipIntroAnim()
// for a tap before the ball has appeared. The level and the run's events come from the
// current run host (IRunStageHost::Current()). The first initialisation that is not a
// restart attaches OnInitialized and OnBallFinished to the host's events, once.
#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/run/StartMachine.h"

namespace engine {
class Transform;
}

namespace tilehop {

class StartMachineController : public engine::Component {
    ENGINE_COMPONENT(StartMachineController)

  public:
    static constexpr const char* kDefaultMachinePrefab = "Prefabs/StartMachine/Start Machine";

    engine::TemplateRef machinePrefab{kDefaultMachinePrefab};

    // Spawns the start machine on the level's start cell and the end machine on its end cell.
    void Initialize(bool isRestarted);
    // Destroys both machines and forgets them.
    void ReInitForRestart();
    // The start machine comes in full.
    void OnInitialized();
    // The start machine comes in full; then, with skipIntroAnim, skips its intro.
    void DropDownBall(bool skipIntroAnim);
    void SkipIntroAnim();
    // The end machine comes in empty.
    void OnBallFinished();

    StartMachine* _startMachine() const { return startMachine.Get(); }
    StartMachine* _endMachine() const { return endMachine.Get(); }
    // The end machine's spawn point, or null.
    engine::Transform* EndMachineSpawnPointTransform() const;
    // The world position of the end machine's spawn point (zero without one).
    engine::Vector3 endMachineSpawnPoint() const;

    void Reflect(engine::FieldVisitor& v) override { v.Field("machinePrefab", machinePrefab); }

  private:
    StartMachine* SpawnMachine(const Position& position);

    engine::Handle<StartMachine> startMachine;
    engine::Handle<StartMachine> endMachine;
    bool eventsAttached = false;
};

}  // namespace tilehop
