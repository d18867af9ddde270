#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sources/AudioDatabase.h"
#include "audio/sources/AudioListenerManager.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/GuiCamera.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {
namespace {

// The listener starts on the interface camera; each opening panel moves it to its own camera
// (and sets the sound distance scale), or to the camera asked for last; the ear's world pose
// is the camera's, and the call log sees every move.
TEST(AudioListenerManagerTest, TheListenerFollowsTheCameraOfEachOpeningPanel) {
    engine::Audio::OpenHeadless({});
    engine::Audio::Calls().SetEnabled(true);
    engine::World world;
    engine::HeadlessRunner run(world);
    engine::GameObject* gui = world.CreateGameObject("Gui Camera");
    gui->AddComponent<engine::Camera>();
    gui->AddComponent<Varel::GuiManager::GuiCamera>();
    AudioDatabase* db = world.CreateGameObject("Audio Database")->AddComponent<AudioDatabase>();
    engine::GameObject* ear = world.CreateGameObject("Audio Listener");
    ear->AddComponent<engine::AudioListener>();
    ear->transform()->SetLocalPosition({9, 9, 9});
    AudioListenerManager* manager = ear->AddComponent<AudioListenerManager>();
    EXPECT_EQ(ear->transform()->Parent(), gui->transform());
    EXPECT_EQ(ear->transform()->LocalPosition(), engine::Vector3(0, 0, 0));

    engine::GameObject* panelCamera = world.CreateGameObject("Panel Camera");
    panelCamera->transform()->SetPosition({3, 4, 5});
    panelCamera->transform()->SetEulerAngles({0, 90, 0});
    GiuPanel* own = world.CreateGameObject("Own")->AddComponent<GiuPanel>();
    own->audioListenerCamera = panelCamera;
    own->audioDistanceScale = 7.0f;
    GiuPanel* plain = world.CreateGameObject("Plain")->AddComponent<GiuPanel>();

    plain->SetupAudioListener();
    run.Step();
    EXPECT_EQ(ear->transform()->Parent(), gui->transform()) << "nothing asked for yet: the interface camera";
    EXPECT_FLOAT_EQ(db->soundDistanceScale, 0.0f);

    own->SetupAudioListener();
    run.Step();
    EXPECT_EQ(ear->transform()->Parent(), panelCamera->transform());
    EXPECT_EQ(ear->transform()->Position(), engine::Vector3(3, 4, 5));
    EXPECT_NEAR(ear->transform()->EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(db->soundDistanceScale, 7.0f);
    EXPECT_EQ(manager->lastAudioListenerCamera.Get(), panelCamera);

    plain->SetupAudioListener();
    run.Step();
    EXPECT_EQ(ear->transform()->Parent(), panelCamera->transform()) << "the camera asked for last";
    EXPECT_FLOAT_EQ(db->soundDistanceScale, 7.0f) << "a panel without a camera leaves the scale";

    std::vector<std::string> parents;
    for (const engine::AudioCall* c : engine::Audio::Calls().Find("listener", "parent", "Audio Listener"))
        parents.push_back(c->args);
    // At the root as it was made, then under each camera once.
    EXPECT_EQ(parents, (std::vector<std::string>{"", "Gui Camera", "Panel Camera"}));
    engine::Audio::Close();
}

}  // namespace
}  // namespace tilehop
