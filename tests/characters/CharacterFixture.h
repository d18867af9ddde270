/*
 * Lets a test dress a character without a window or shipped model. A test typically fills the save
 * with Wear, creates the databases it needs, builds a model with MakeModel and then steps run so
 * the model reads them. The world holds every object created here, and the helpers hand back plain
 * pointers into it. The selected accessories are static and the data path is global, so both are
 * reset around each test.
 */
#pragma once
// A world with the character components, saves in a folder of the test's own and a model built
// in code: a root with MovableAccessories and an Animator, a tinted body and the four spots
// under "Base" (head at (0, 0.6, 0), hands at (-/+0.3, 0.3, 0)).
#include <gtest/gtest.h>

#include "characters/CharacterComponents.h"
#include "characters/data/AccesoriesDatabase.h"
#include "characters/data/AlignmentDatabase.h"
#include "characters/model/MovableAccessories.h"
#include "core/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop::charactertest {

// Members are initialised in the order they are declared, and that order matters here: the folder
// exists before the path points to it, and the path is set before the world is built.
class CharacterFixture : public ::testing::Test {
  public:
    engine::LogCapture log;
    testutil::TempDir persistent;
    // The comma expression exists for its side effect: it sets the save path during construction,
    // and the stored value is just true. Moving it below world would build the world with the
    // previous path.
    bool pathSet = (engine::Application::SetPersistentDataPath(persistent.Path()), true);
    engine::World world;
    // Steps the world at a fixed 60 frames per second, so 60 steps make one simulated second.
    engine::HeadlessRunner run{world, 1.0 / 60.0};

    void SetUp() override {
        engine::RegisterRenderComponents();
        RegisterCharacterComponents();
        // Static selections outlive a test, so a hat or hand picked by an earlier one would
        // otherwise carry over.
        MovableAccessories::hatAccesorySelected = HatId::None;
        MovableAccessories::handAccesorySelected = HandId::None;
    }
    void TearDown() override { engine::Application::ResetPathsForTests(); }

    // Uses EXPECT rather than ASSERT because a fatal gtest assertion cannot stand in a function
    // that returns a value.
    static SaveManager& Save() {
        SaveManager* s = SaveManager::Instance();
        EXPECT_NE(s, nullptr);
        return *s;
    }

    // An accessory database of the shipped accessory templates.
    AccesoriesDatabase* AccessoryDb() {
        auto* db = world.CreateGameObject("Accessories")->AddComponent<AccesoriesDatabase>();
        for (const char* hat : {"Wizard", "Crown"}) {
            HatAccesoryPrefabEntry e;
            e.name = hat;
            // The null pointer is never read; its type tells FromName which enum to look the name
            // up in.
            e.id = FromName(hat, static_cast<const HatId*>(nullptr)).value();
            e.pref = hat;
            db->hatAccesoryEntries.push_back(e);
        }
        HandAccesoryPrefabEntry boxing;
        boxing.id = HandId::Boxing;
        // Boxing uses one template for both hands while the laser has one for each side, so both
        // kinds of entry are covered.
        boxing.prefLeftHand = boxing.prefRightHand = "Boxing";
        HandAccesoryPrefabEntry laser;
        laser.id = HandId::Laser;
        laser.prefLeftHand = "LaserLeft";
        laser.prefRightHand = "LaserRight";
        db->handAccesoryEntries = {boxing, laser};
        // Runs after both entry lists are filled, since the lookups are built from them.
        db->PopulateDictionaries();
        return db;
    }

    // An alignment entry for the character with the given groups.
    AlignmentDatabase* Alignment(CharacterId id, std::vector<AlignmentDatabase::GroupObject> groups) {
        // Creates a new database object holding a single entry on every call.
        auto* db = world.CreateGameObject("Alignment")->AddComponent<AlignmentDatabase>();
        db->entryList.push_back({"entry", id, std::move(groups)});
        return db;
    }

    // Plain pointers to objects owned by the world; they become invalid once the world or the
    // model's object is destroyed.
    struct Model {
        engine::GameObject* root = nullptr;
        MovableAccessories* acc = nullptr;
        engine::Animator* animator = nullptr;
        engine::MeshRenderer* body = nullptr;
    };

    // The model, not yet started (so not yet dressed): the next frame dresses it.
    Model MakeModel(CharacterId id, const engine::Color& colour = {0.2f, 0.4f, 1.0f, 1.0f}) {
        // Builds Model > Base, with Body and the four spots as children of Base, so moving Base
        // carries all of them. The material is new for each call, so tinting one model leaves
        // another's untouched.
        Model m;
        m.root = world.CreateGameObject("Model");
        engine::GameObject* base = world.CreateGameObject("Base");
        base->transform()->SetParent(m.root->transform(), false);
        engine::GameObject* body = world.CreateGameObject("Body");
        body->transform()->SetParent(base->transform(), false);
        m.body = body->AddComponent<engine::MeshRenderer>();
        m.body->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
        m.animator = m.root->AddComponent<engine::Animator>();
        m.acc = m.root->AddComponent<MovableAccessories>();
        m.acc->thisCharacter = id;
        m.acc->animator = m.animator;
        m.acc->colorWithFloatList.push_back({colour, 0.5f, 0.8f, {m.body}});
        // Positions are local to Base. Every spot starts out movable, and the face spot is
        // switched off afterwards.
        auto spot = [&](const char* name, engine::Vector3 at) {
            engine::GameObject* s = world.CreateGameObject(name);
            s->transform()->SetParent(base->transform(), false);
            s->transform()->SetLocalPosition(at);
            Accessories a;
            a.Spot = s;
            a.movable = true;
            return a;
        };
        m.acc->headSpot = spot("HeadSpot", {0, 0.6f, 0});
        m.acc->faceSpot = spot("FaceSpot", {0, 0.4f, 0.3f});
        m.acc->faceSpot.movable = false;
        m.acc->handLeftSpot = spot("HandLeftSpot", {-0.3f, 0.3f, 0});
        m.acc->handRightSpot = spot("HandRightSpot", {0.3f, 0.3f, 0});
        return m;
    }

    // Owns the character and dresses it in the save with the hat and hand.
    static void Wear(CharacterId id, HatId hat, HandId hand) {
        // The character is added first so that GetCharacter has an entry to return. Both
        // accessories are replaced by new objects, so a second call overwrites the earlier outfit.
        // Call it before the frame that dresses the model.
        SaveManager& s = Save();
        s.AddOwnedCharacter(id);
        auto entry = s.GetCharacter(id);
        entry->hatAccesory = std::make_shared<SaveManager::Hat>(hat);
        entry->handAccesory = std::make_shared<SaveManager::Hand>(hand);
    }
};

}  // namespace tilehop::charactertest
