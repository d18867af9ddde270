/*
 * Spawns one machine on the level's start cell and one on its end cell, both from the same
 * template, and passes the run's events on to them. Initialize needs the host's level to be in
 * place and subscribes to the host once. The handlers look up the machines only when they fire, so
 * the same subscription serves the new machines after a restart. ReInitForRestart belongs before a
 * repeated Initialize, which overwrites both handles without destroying the machines they held.
 */
#include "gameplay/run/StartMachineController.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/CheckBallDistance.h"
#include "gameplay/run/IRunStageHost.h"
#include "gameplay/run/StartMachine.h"
#include "gameplay/run/StartMachineAnimationController.h"

namespace tilehop {

namespace {

// The machine's components are named only by its template.
void EnsureMachineComponents() {
    // Has to run before SpawnMachine, so that the types the template names are known when it is
    // instantiated.
    engine::ComponentRegistry::Ensure<StartMachine>();
    engine::ComponentRegistry::Ensure<StartMachineAnimationController>();
    engine::ComponentRegistry::Ensure<CheckBallDistance>();
}

}  // namespace

void StartMachineController::Initialize(bool isRestarted) {
    EnsureMachineComponents();
    IRunStageHost* host = IRunStageHost::Current();
    ILevelView* view = host != nullptr ? host->GetLevelView() : nullptr;
    const LevelData* level = view != nullptr ? view->GetLevelData() : nullptr;
    if (level == nullptr) {
        Logger::LogError("StartMachineController: there is no level to place the machines on");
    } else {
        startMachine = SpawnMachine(level->startPosition);
        endMachine = SpawnMachine(level->endPosition);
    }
    // Reached without a level too: the events are still attached, and the handlers then skip a
    // machine that is not there. A second subscription would bring a machine in twice for one
    // event.
    if (host == nullptr || isRestarted || eventsAttached) return;
    eventsAttached = true;
    // The handlers hold a handle instead of this, so an event raised after the component is gone
    // finds null and does nothing.
    engine::Handle<StartMachineController> self(this);
    host->OnBallFinishedEvent().Add([self] {
        if (StartMachineController* c = self.Get()) c->OnBallFinished();
    });
    host->OnInitializedEvent().Add([self] {
        if (StartMachineController* c = self.Get()) c->OnInitialized();
    });
}

StartMachine* StartMachineController::SpawnMachine(const Position& position) {
    IRunStageHost* host = IRunStageHost::Current();
    ILevelView* view = host != nullptr ? host->GetLevelView() : nullptr;
    engine::GameObject* machineTemplate = machinePrefab.Get();
    if (view == nullptr || machineTemplate == nullptr) return nullptr;  // a missing template is logged by the loader
    const LevelWorldCoords coords = view->GetWorldCoordsForPosition(position);
    engine::GameObject* copy = engine::Instantiate(*machineTemplate, coords.position, coords.rotation, transform());
    if (copy == nullptr) return nullptr;
    // Replaces whatever local scale the copy got from its template.
    copy->transform()->SetLocalScale(engine::Vector3::One());
    StartMachine* machine = copy->GetComponent<StartMachine>();
    if (machine == nullptr) {
        Logger::LogError("StartMachineController: the machine template \"" + machinePrefab.Path() +
                         "\" has no StartMachine");
        // Without its StartMachine the copy could never be driven, so it is removed, and the null
        // machine is returned below.
        engine::Destroy(copy);
    }
    return machine;
}

// Destroys the whole game objects, not just the components. With the handles cleared, calls made
// before the next Initialize find no machine.
void StartMachineController::ReInitForRestart() {
    if (StartMachine* m = startMachine.Get()) engine::Destroy(m->gameObject());
    if (StartMachine* m = endMachine.Get()) engine::Destroy(m->gameObject());
    startMachine.Reset();
    endMachine.Reset();
}

void StartMachineController::OnInitialized() {
    if (StartMachine* m = startMachine.Get()) m->ComeInFull();
}

void StartMachineController::DropDownBall(bool skipIntroAnim) {
    if (StartMachine* m = startMachine.Get()) m->ComeInFull();
    if (skipIntroAnim) SkipIntroAnim();
}

void StartMachineController::SkipIntroAnim() {
    if (StartMachine* m = startMachine.Get()) {
        m->SkipIntroAnim();
        // The machine has already told the ball; going on would skip its intro twice.
        return;
    }
    // Without a machine (no level or no template) the ball still skips its intro.
    IRunStageHost* host = IRunStageHost::Current();
    if (Ball* ball = host != nullptr ? host->GetBall() : nullptr) ball->SkipIntro();
}

void StartMachineController::OnBallFinished() {
    if (StartMachine* m = endMachine.Get()) m->ComeInEmpty();
}

engine::Transform* StartMachineController::EndMachineSpawnPointTransform() const {
    const StartMachine* m = endMachine.Get();
    return m != nullptr ? m->spawnPoint.Get() : nullptr;
}

// Zero can also be a real position; a caller that must tell the two apart should test
// EndMachineSpawnPointTransform for null.
engine::Vector3 StartMachineController::endMachineSpawnPoint() const {
    const engine::Transform* point = EndMachineSpawnPointTransform();
    return point != nullptr ? point->Position() : engine::Vector3::Zero();
}

}  // namespace tilehop
