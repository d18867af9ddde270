// The music selection's disk (its lock, the model it shows, the "rotate" flag of the selected
// disk) and the animator helper that draws a random integer when a state is entered or left.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "meta/MetaServicesFixture.h"
#include "meta/daily/BehaviourRandomInt.h"
#include "meta/music/Disk.h"

namespace tilehop {

namespace {

using DiskTest = MetaServicesFixture;

TEST_F(DiskTest, ShowsOneCopyOfTheTracksModelAndItsLockAndTurnsWhileSelected) {
    auto* disk = world.CreateGameObject("Disk")->AddComponent<Disk>();
    engine::GameObject* render = world.CreateGameObject("Render");
    render->transform()->SetParent(disk->transform());
    render->transform()->SetLocalEulerAngles({0, 0, 30});
    engine::GameObject* lock = world.CreateGameObject("Lock");
    disk->render = render->transform();
    disk->lockObject = lock;
    disk->music.prefab = engine::TemplateRef("Prefabs/Music/Laboratory001");
    disk->music.musicType = MusicType::Forest003;  // not owned by a new save
    struct Case {
        MusicUnlock unlock;
        bool locked;
    };
    // The track's type is not owned, so the unlock kind decides the lock here: Default is open,
    // the level pack one is locked.
    for (const Case c : {Case{MusicUnlock::Default, false}, Case{MusicUnlock::LevelPackCompleteion, true}}) {
        disk->music.unlock = c.unlock;
        disk->UpdateStatus();
        // A frame passes before the count, so that the copy replaced by the second UpdateStatus
        // has left the render object.
        run.Step();
        EXPECT_EQ(lock->ActiveSelf(), c.locked);
        ASSERT_NE(disk->prefabInstance.Get(), nullptr);
        EXPECT_EQ(render->transform()->ChildCount(), 1) << "the earlier copy is gone";
        // The 30 degrees set on the render object are kept in original, and a second update must
        // not change them.
        EXPECT_NEAR(disk->original.EulerAngles().z, 30.0f, 0.01f);
    }
    // Added after the last UpdateStatus, because that call replaces the instance and the animator
    // would go with it.
    auto* animator = disk->prefabInstance->AddComponent<engine::Animator>();
    disk->animator = animator;
    disk->Select();
    EXPECT_TRUE(animator->GetBool(Disk::kRotateFlag));
    disk->Deselect();
    EXPECT_FALSE(animator->GetBool(Disk::kRotateFlag));
}

using BehaviourRandomIntTest = MetaServicesFixture;

TEST_F(BehaviourRandomIntTest, DrawsWhenItsStateIsEnteredOrLeftAsSet) {
    struct Case {
        BehavState when;
        int draws;
    };
    for (const Case c : {Case{BehavState::OnStateEnter, 1}, Case{BehavState::OnStateExit, 1},
                         Case{BehavState::OnBoth, 2}, Case{BehavState::None, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.when));
        engine::GameObject* object = world.CreateGameObject("Animated");
        auto* animator = object->AddComponent<engine::Animator>();
        engine::AnimatorControllerDesc controller;
        controller.defaultState = "Idle";
        // Dance lasts half a second, does not loop and leads to Idle, so the two seconds below
        // contain one entry and one exit; OnBoth therefore draws twice.
        controller.states = {{"Idle", 1.0f, true, "", {}}, {"Dance", 0.5f, false, "Idle", {}}};
        animator->SetController(controller);
        auto* behaviour = object->AddComponent<BehaviourRandomInt>();
        behaviour->randomInt = 4;
        behaviour->behaveState = c.when;
        behaviour->state = "Dance";
        // Idle gets a frame first, so that Dance is entered as a change of state.
        run.Step();
        animator->Play("Dance");
        run.RunSeconds(2.0);  // danced and back to Idle
        int draws = 0;
        for (const std::string& call : animator->Calls()) {
            // The animator logs its calls as text. The prefix is 21 characters long, so substr(21)
            // leaves the drawn number, which for randomInt 4 lies in 0 to 3.
            if (call.rfind("SetInteger:randomInt=", 0) != 0) continue;
            ++draws;
            const int value = std::stoi(call.substr(21));
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 4);
        }
        EXPECT_EQ(draws, c.draws);
        // Removed with a frame of its own, so the next case starts without this animator.
        engine::Destroy(object);
        run.Step();
    }
}

}  // namespace

}  // namespace tilehop
