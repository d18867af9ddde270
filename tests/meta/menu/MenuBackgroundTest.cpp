// The menu backdrop plays its state and shows or hides its objects with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/menu/MenuBackground.h"

namespace tilehop {
namespace {

// Builds a small scene with an animator of three states and calls the backdrop's methods in turn,
// checking after each that the right state plays and that the listed objects follow it. It also
// covers the shared instance, which must be set when the component is added and cleared when its
// object is destroyed.
TEST(MenuBackgroundTest, EachCallPlaysItsStateAndShowsOrHidesTheToggles) {
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::GameObject* object = world.CreateGameObject("Background");
    auto* animator = object->AddComponent<engine::Animator>();
    engine::AnimatorControllerDesc controller;
    for (const char* state : {"base", "fadein", "fadeout"}) {
        engine::AnimatorStateDesc desc;
        // The names must match those the backdrop asks for, since the check below compares the
        // current state by name.
        desc.name = state;
        desc.length = 0.5f;
        controller.states.push_back(desc);
    }
    animator->SetController(controller);
    engine::GameObject* toggles = world.CreateGameObject("Toggles");
    // Added after the animator on the same object, so that it can find it there.
    auto* background = object->AddComponent<MenuBackground>();
    background->toggleList = {toggles, nullptr};  // a removed object is skipped
    EXPECT_EQ(MenuBackground::Instance(), background);
    EXPECT_EQ(background->animator.Get(), animator);

    struct Case {
        void (MenuBackground::*call)();
        const char* state;
        bool shown;
    };
    // Hiding comes before each of the two showing calls, so both have hidden objects to bring
    // back.
    for (const Case& c :
         {Case{&MenuBackground::DeActivate, "fadeout", false}, Case{&MenuBackground::Activate, "fadein", true},
          Case{&MenuBackground::DeActivate, "fadeout", false}, Case{&MenuBackground::ActivateBase, "base", true}}) {
        SCOPED_TRACE(c.state);
        (background->*c.call)();
        run.Step();
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        EXPECT_EQ(toggles->ActiveSelf(), c.shown);
    }

    engine::Destroy(object);
    run.Step();
    EXPECT_EQ(MenuBackground::Instance(), nullptr);
}

}  // namespace
}  // namespace tilehop
