/*
 * Shows one character in chosen accessories and fires its springs on a timer. Start launches
 * SetUp, which copies the character, waits a frame, swaps in the templates and calls
 * PlaceAccessories. Only then does ready let Update run its countdown.
 */
#include "characters/panels/AccessoriesTest.h"

#include "characters/model/IPlayingBall.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

void AccessoriesTest::Start() { StartCoroutine(SetUp()); }

engine::Routine AccessoriesTest::SetUp() {
    engine::GameObject* original = characterPrefab.Get();
    if (original == nullptr) co_return;
    engine::GameObject* copy = engine::Instantiate(*original, transform());
    SwitchOffPlay(*copy);
    copy->transform()->SetLocalPosition(engine::Vector3::Zero());
    copy->transform()->SetLocalEulerAngles(engine::Vector3::Zero());
    ball = copy;
    accessories = copy->GetComponentInChildren<MovableAccessories>(true);
    // The model dresses itself from the save when it starts; the chosen templates go on after.
    co_await engine::NextFrame();
    // Read through the handle again because the copy may have gone during the wait.
    MovableAccessories* acc = accessories.Get();
    if (acc == nullptr) co_return;
    struct Choice {
        Accessories* spot;
        const engine::TemplateRef* prefab;
    };
    for (const Choice& c : {Choice{&acc->headSpot, &head}, Choice{&acc->faceSpot, &face},
                            Choice{&acc->handLeftSpot, &leftHand}, Choice{&acc->handRightSpot, &rightHand}}) {
        // PlaceAccessories does not destroy earlier copies, so those from the model's own dressing
        // are removed here.
        if (engine::GameObject* placed = c.spot->instancedObject.Get()) engine::Destroy(placed);
        c.spot->instancedObject = nullptr;
        c.spot->Prefab = *c.prefab;
        c.spot->YRange = c.spot->YRange * scaleHeight;
        // This range acts as a rate in AnimateSpot, so a scale of 2 makes the return faster, not
        // longer.
        c.spot->springBackTime = c.spot->springBackTime * scaleSpringBackTime;
    }
    acc->PlaceAccessories();
    ready = true;
}

void AccessoriesTest::Update() {
    if (!ready) return;
    if (counter > 0.0f) {
        counter -= engine::Time::DeltaTime();
        // The frame that brings counter to zero or below still returns; the impulse follows on the
        // next frame.
        return;
    }
    if (MovableAccessories* acc = accessories.Get()) acc->Triggered();
    counter = triggerInterval;
}

}  // namespace tilehop
