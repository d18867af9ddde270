/*
 * Dresses a character model and makes its accessories spring. DressUp has LookUp put templates
 * into the named spots, then PlaceAccessories instantiates them, and the copies are tinted last.
 * PlaceAccessories copies the named spots into accessoriesList, works on that list and copies the
 * first four entries back, so a later change to a named spot does not reach the animation until
 * the next placement. Triggered picks targets and speeds for spots at rest, and Update carries
 * them through move, moveBack and none. Positions in the list select animator parameters and hand
 * handling, so their order must hold.
 */
#include "characters/model/MovableAccessories.h"

#include <algorithm>
#include <cassert>

#include "characters/data/AccesoriesDatabase.h"
#include "characters/data/AlignmentDatabase.h"
#include "characters/model/LayerUtility.h"
// Every character template carries the body's shader controller beside this component: including
// its header here registers it wherever a ball can be made.
#include "characters/model/BlobMatrialController.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// Distance in local units at which a spring leg counts as finished. Each step covers only a
// fraction of the gap, so waiting for exact equality could keep a spot moving indefinitely.
constexpr float kReached = 0.01f;

engine::Transform* SpotTransform(const Accessories& a) {
    engine::GameObject* spot = a.Spot.Get();
    return spot ? spot->transform() : nullptr;
}

// Tests the template and not the placed copy, because AlignHand asks before PlaceAccessories has
// made any copy.
bool HasTemplate(const Accessories& a) { return a.Prefab.Get() != nullptr; }

float Clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

// Left and right hand share the default name, so one worn hand is enough to raise the hand flag.
const char* BoolOf(size_t index) {
    switch (index) {
        case MovableAccessories::kHead: return "accHeadB";
        case MovableAccessories::kFace: return "accFaceB";
        default: return "accHandB";
    }
}

const char* TriggerOf(size_t index) {
    switch (index) {
        case MovableAccessories::kHead: return "accHeadT";
        case MovableAccessories::kFace: return "accFaceT";
        default: return "accHandT";
    }
}

}  // namespace

void MovableAccessories::Reflect(engine::FieldVisitor& v) {
    v.Field("thisCharacter", thisCharacter);
    v.Field("eyeLeft", eyeLeft);
    v.Field("eyeRight", eyeRight);
    v.Field("center", center);
    v.Field("headSpot", headSpot);
    v.Field("faceSpot", faceSpot);
    v.Field("handLeftSpot", handLeftSpot);
    v.Field("handLeftRotationFader", handLeftRotationFader);
    v.Field("handRightSpot", handRightSpot);
    v.Field("handRightRotationFader", handRightRotationFader);
    v.Field("move", move);
    v.Field("colorWithFloatList", colorWithFloatList);
    v.Field("animator", animator);
    v.Field("eyeAnimator", eyeAnimator);
    v.Field("isSpawnNeededForCharCustomizationSelection", isSpawnNeededForCharCustomizationSelection);
    v.Field("extraObjectsToMove", extraObjectsToMove);
    v.Field("accessoriesList", accessoriesList);
}

void MovableAccessories::Start() { DressUp(); }

engine::Color MovableAccessories::CharacterColor() const {
    return colorWithFloatList.empty() ? engine::Color::White() : colorWithFloatList.front().color;
}

// ---- dressing

void MovableAccessories::DressUp() {
    // PlaceAccessories only sets these flags to true, so they are cleared first; otherwise a spot
    // left bare by re-dressing would keep its flag.
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("accHandB", false);
        a->SetBool("accHeadB", false);
        a->SetBool("accFaceB", false);
    }
    if (!eyeAnimator) {
        if (engine::Transform* eyes = transform()->Find("Base/Bottom/Eyes")) {
            eyeAnimator = eyes->gameObject()->GetComponent<engine::Animator>();
        }
    }
    // Comes before the save check, so a character the save does not know still gets its own tint,
    // though it gets no accessories and raises no event.
    if (!colorWithFloatList.empty()) AccessoryColorHelper::Colorize(colorWithFloatList);

    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || !save->HasUsedCharacter(thisCharacter)) return;

    // The old copies have to go before PlaceAccessories, which clears the list, and the handles in
    // it, without destroying anything.
    for (Accessories& a : accessoriesList) {
        if (engine::GameObject* copy = a.instancedObject.Get()) engine::Destroy(copy);
        a.instancedObject = nullptr;
    }
    LookUp();
    PlaceAccessories();

    // Has to follow placement, which is what fills accHelper and instancedObject. A copy without a
    // colour helper keeps its template's colours.
    if (!colorWithFloatList.empty()) {
        const engine::Color c = colorWithFloatList.front().color;
        for (Accessories& a : accessoriesList) {
            if (AccessoryColorHelper* helper = a.accHelper.Get(); helper != nullptr && a.instancedObject) {
                helper->Colorize(c);
            }
        }
    }
    // Done after placement so that the new copies take the parent's layer along with the body. A
    // model without a parent keeps the layers it has.
    if (engine::Transform* parent = transform()->Parent()) {
        SetLayerRecursive(*gameObject(), parent->gameObject()->Layer());
    }
    OnCharacterDressedUp.Invoke();
    // Set after the event, so a listener that clears move is overruled. Dressing again also
    // restarts an animation that was stopped.
    move = true;
}

// Fills only the template references and aligns the attachment objects; making copies is left to
// PlaceAccessories. The face template is cleared here and not chosen again, so this path leaves
// the face bare.
void MovableAccessories::LookUp() {
    for (Accessories* spot : {&headSpot, &faceSpot, &handLeftSpot, &handRightSpot}) spot->Prefab = {};

    HatId hat = HatId::None;
    HandId hand = HandId::None;
    // The try-on selection replaces the saved one as a whole: None in it means bare, even when the
    // save holds a hat or hand.
    if (isSpawnNeededForCharCustomizationSelection) {
        hat = hatAccesorySelected;
        hand = handAccesorySelected;
    } else if (SaveManager* save = SaveManager::Instance()) {
        auto character = save->GetCharacter(thisCharacter);
        if (character && character->hatAccesory) hat = character->hatAccesory->hatId;
        if (character && character->handAccesory) hand = character->handAccesory->handId;
    }
    AccesoriesDatabase* db = AccesoriesDatabase::Instance();
    if (db == nullptr) {
        // The templates are already cleared at this point, so the model ends up bare; the warning
        // is kept for a model that should have worn something.
        if (hat != HatId::None || hand != HandId::None) {
            Logger::LogWarning("MovableAccessories: no accessory database; the model wears nothing");
        }
        return;
    }
    if (hat != HatId::None && !db->hatAccesoryEntries.empty()) {
        HatAccesoryPrefabEntry entry = db->GetHat(hat);
        if (entry.Prefab() != nullptr) headSpot.Prefab = entry.prefab;
        // Hiding depends on the entry's flag alone, not on whether a template was found.
        if (entry.hideCharaterParts) {
            for (const auto& part : headSpot.objToHide) {
                if (engine::GameObject* o = part.Get()) o->SetActive(false);
            }
        }
        AlignHat(hat);
    }
    if (hand != HandId::None && !db->handAccesoryEntries.empty()) {
        HandAccesoryPrefabEntry entry = db->GetHand(hand);
        if (entry.PrefabLeftHand() != nullptr) handLeftSpot.Prefab = entry.prefabLeftHand;
        // AlignHand skips a hand without a template, and the right one is still empty here, so
        // this call can reach only the left. The call after the right template is set covers both.
        AlignHand(hand);
        if (entry.PrefabRightHand() != nullptr) handRightSpot.Prefab = entry.prefabRightHand;
        AlignHand(hand);
    }
}

// Moves the attachment object, not the accessory. It must therefore run before PlaceAccessories,
// which records that object's pose as the rest pose; aligned later, the spring would pull the spot
// back to the old position. A character without an entry keeps the pose it has.
void MovableAccessories::AlignHat(HatId hat) {
    AlignmentDatabase* db = AlignmentDatabase::Instance();
    const AlignmentDatabase::Entry* entry = db ? db->Find(thisCharacter) : nullptr;
    if (entry == nullptr) return;
    for (const auto& group : entry->groupList) {  // every listing group applies: the last wins
        if (std::find(group.hatList.begin(), group.hatList.end(), hat) == group.hatList.end()) continue;
        if (engine::Transform* t = SpotTransform(headSpot)) group.transform.ApplyTo(*t);
    }
}

// The left hand takes the group's transform and the right its transformHand. Like AlignHat, this
// has to precede placement so that the aligned pose becomes the rest pose.
void MovableAccessories::AlignHand(HandId hand) {
    AlignmentDatabase* db = AlignmentDatabase::Instance();
    const AlignmentDatabase::Entry* entry = db ? db->Find(thisCharacter) : nullptr;
    if (entry == nullptr) return;
    for (const auto& group : entry->groupList) {
        if (std::find(group.handList.begin(), group.handList.end(), hand) == group.handList.end()) continue;
        if (engine::Transform* t = SpotTransform(handLeftSpot); t != nullptr && HasTemplate(handLeftSpot)) {
            group.transform.ApplyTo(*t);
        }
        if (engine::Transform* t = SpotTransform(handRightSpot); t != nullptr && HasTemplate(handRightSpot)) {
            group.transformHand.ApplyTo(*t);
        }
    }
}

// Callers must destroy earlier copies first, because clearing the list only drops the handles.
// DressUp and the accessory test scene both do this.
void MovableAccessories::PlaceAccessories() {
    accessoriesList.clear();
    for (Accessories* spot : {&headSpot, &faceSpot, &handLeftSpot, &handRightSpot}) {
        // notCloth is overwritten for both kinds of spot, whatever the incoming data says: false
        // for the four named spots, true for the extras, which makes the loop below pass over
        // them.
        spot->notCloth = false;
        accessoriesList.push_back(*spot);
    }
    for (const Accessories& extra : extraObjectsToMove) {
        accessoriesList.push_back(extra);
        accessoriesList.back().notCloth = true;
    }
    // The template test keeps two empty hands from counting as a matching pair.
    const bool sameHands = HasTemplate(handLeftSpot) && handLeftSpot.Prefab == handRightSpot.Prefab;
    for (size_t i = 0; i < accessoriesList.size(); ++i) {
        Accessories& a = accessoriesList[i];
        engine::GameObject* prefab = a.Prefab.Get();
        engine::Transform* spot = SpotTransform(a);
        // Extra spots leave here, so they keep the instancedObject, rest pose and child list they
        // came with; nothing below records these for them.
        if (prefab == nullptr || a.notCloth) continue;
        // With asserts enabled a missing attachment object stops the program here; with NDEBUG
        // defined the next line skips the spot instead.
        assert(spot != nullptr && "a spot with a template has an attachment object");
        if (spot == nullptr) continue;
        engine::GameObject* copy = engine::Instantiate(*prefab, spot);
        // Drops any offset and rotation of the template's root, so the copy sits exactly on its
        // spot and per-character alignment comes from the spot alone.
        copy->transform()->SetLocalPosition(engine::Vector3::Zero());
        copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
        if (engine::Animator* anim = animator.Get()) {
            anim->SetBool(BoolOf(i), true);
            anim->SetTrigger(TriggerOf(i));
        }
        a.instancedObject = copy;
        a.accHelper = copy->GetComponent<AccessoryColorHelper>();
        // Rest positions are read from the fresh copy before any spring has moved it. The zero
        // newPos is only a placeholder, since Triggered writes the real target before the children
        // move.
        a.movableChilds.clear();
        if (AccessoryColorHelper* helper = a.accHelper.Get()) {
            for (const MovableChilds& m : helper->movables) {
                engine::GameObject* o = m.obj.Get();
                if (o == nullptr) continue;
                a.movableChilds.push_back({m.obj, o->transform()->LocalPosition(), engine::Vector3::Zero()});
            }
        }
        // The right hand is turned 90 degrees about Z. A left hand with its own template is turned
        // -90. One sharing the right hand's template is turned 90 and mirrored by a negated Y
        // scale: a spot scale of (1, 1, 1) gives the copy (1, -1, 1).
        if (i == kHandRight) {
            copy->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        } else if (i == kHandLeft) {
            copy->transform()->SetLocalEulerAngles({0.0f, 0.0f, sameHands ? 90.0f : -90.0f});
            if (sameHands) {
                const engine::Vector3 s = spot->LocalScale();
                copy->transform()->SetLocalScale({s.x, -s.y, s.z});
            }
        }
        // The spring moves the attachment object and not the copy, so that object's pose is the
        // one to remember. moveBack returns to origPos, and rotation towards the centre blends
        // from origRot.
        a.origRot = spot->LocalRotation();
        a.origPos = spot->LocalPosition();
    }
    // The named spots share the working list's state (the ball reads them).
    headSpot = accessoriesList[kHead];
    faceSpot = accessoriesList[kFace];
    handLeftSpot = accessoriesList[kHandLeft];
    handRightSpot = accessoriesList[kHandRight];
}

// ---- spring

void MovableAccessories::Triggered() {
    for (size_t i = 0; i < accessoriesList.size(); ++i) {
        Accessories& a = accessoriesList[i];
        // Only a spot at rest is armed, so a beat arriving in mid-spring cannot shift its targets.
        if (!HasTemplate(a) || !a.movable || a.moveType != AccessoriesMoveType::none) continue;
        engine::Transform* spot = SpotTransform(a);
        if (spot == nullptr) continue;
        a._springSpeed = engine::Random::Range(a.springSpeed.x, a.springSpeed.y);
        const float x = engine::Random::Range(a.XRange.x, a.XRange.y);
        const float y = engine::Random::Range(a.YRange.x, a.YRange.y);
        const float z = engine::Random::Range(a.ZRange.x, a.ZRange.y);
        // The offset starts from the current position, which after a cycle may lie up to kReached
        // away from origPos. The return always aims at origPos, so that difference does not add up
        // over the beats.
        a.newPos = spot->LocalPosition() + engine::Vector3(x, y, z);
        for (MovableChilds& m : a.movableChilds) {
            engine::GameObject* o = m.obj.Get();
            if (o == nullptr) continue;
            engine::Transform* t = o->transform();
            m.origPos = t->LocalPosition();
            engine::Vector3 axis = t->Right();
            // The left hand negates the axis, so its children go the opposite way for the same
            // draw: 0.2 moves them by -0.2 along it.
            if (i == kHandLeft) axis = axis * -1.0f;
            const engine::Vector3 local = t->InverseTransformDirection(axis);
            // The child springs along that axis from where it rests.
            m.newPos = m.origPos + local * engine::Random::Range(a.YRange.x, a.YRange.y);
        }
        // Set once all targets are stored; from here the spot ignores beats until AnimateSpot puts
        // it back to none.
        a.moveType = AccessoriesMoveType::move;
        if (AccessoryColorHelper* helper = a.accHelper.Get()) {
            if (engine::ParticleSystem* ps = helper->particleTrigger.Get()) ps->Play();
        }
    }
}

void MovableAccessories::Update() {
    // Clearing move freezes every spot where it stands, even halfway through a spring, and also
    // stops the turning towards the centre.
    if (!move) return;
    const float t = engine::Time::DeltaTime();
    for (size_t i = 0; i < accessoriesList.size(); ++i) AnimateSpot(i, accessoriesList[i], t);
}

// Advances one spot by one frame of t seconds. The state tests are consecutive ifs, not
// alternatives, so a spot that reaches its target takes its first return step in the same frame.
void MovableAccessories::AnimateSpot(size_t index, Accessories& a, float t) {
    if (!a.instancedObject) return;
    engine::Transform* spot = SpotTransform(a);
    if (spot == nullptr) return;
    // Children use the spot's factor and have no arrival test of their own, so the spot's progress
    // ends their leg too. If the drawn spot offset is within kReached, the outward leg ends at
    // once and the children get no outward step.
    auto moveChildren = [&](bool toNew, float factor) {
        for (MovableChilds& m : a.movableChilds) {
            if (engine::GameObject* o = m.obj.Get()) {
                engine::Transform* ct = o->transform();
                ct->SetLocalPosition(engine::Vector3::Lerp(ct->LocalPosition(), toNew ? m.newPos : m.origPos, factor));
            }
        }
    };
    if (a.moveType == AccessoriesMoveType::move) {
        if (engine::Vector3::Distance(spot->LocalPosition(), a.newPos) <= kReached) {
            // Despite the range's name, the draw is used as a rate: it is multiplied by the frame
            // time below, so a larger value returns faster.
            a._speed = engine::Random::Range(a.springBackTime.x, a.springBackTime.y);
            a.moveType = AccessoriesMoveType::moveBack;
        } else {
            // A fraction of the remaining gap, which gives a fast start and a soft arrival. With t
            // = 0.02 and speed 10, f is 0.2 and a gap of 1 shrinks to 0.8, then 0.64. The clamp
            // keeps a long frame from overshooting: 0.5 s at speed 10 gives 5, cut to 1.
            const float f = Clamp01(t * a._springSpeed);
            spot->SetLocalPosition(engine::Vector3::Lerp(spot->LocalPosition(), a.newPos, f));
            moveChildren(true, f);
        }
    }
    if (a.moveType == AccessoriesMoveType::moveBack) {
        if (engine::Vector3::Distance(spot->LocalPosition(), a.origPos) > kReached) {
            const float f = Clamp01(t * a._speed);
            spot->SetLocalPosition(engine::Vector3::Lerp(spot->LocalPosition(), a.origPos, f));
            moveChildren(false, f);
        } else {
            // Children are put exactly on their rest positions because Triggered reads those
            // positions afresh as the next origPos; a leftover gap would otherwise build up as
            // drift.
            for (MovableChilds& m : a.movableChilds) {
                if (engine::GameObject* o = m.obj.Get()) o->transform()->SetLocalPosition(m.origPos);
            }
            a.moveType = AccessoriesMoveType::none;
        }
    }
    // Runs in every state, also at rest, since the spot or the centre may have moved since the
    // last frame.
    if (a.rotateToCenter) {
        if (engine::Transform* c = center.Get()) {
            const engine::Vector3 dir = c->Position() - spot->Position();
            // A spot lying exactly on the centre has no direction to face, so its rotation is left
            // alone.
            if (dir.SqrMagnitude() > 0.0f) {
                spot->SetRotation(engine::Quaternion::LookRotation(dir));
                // Only the right hand has its own fader; head, face and extra spots that rotate
                // use the left one.
                const float fader = index == kHandRight ? handRightRotationFader : handLeftRotationFader;
                // The full turn is set in world space first so that it can be read back as a local
                // rotation. Fader 0 keeps the rest rotation, 1 faces the centre and 0.5 lies
                // halfway. Blending from origRot, not from last frame's result, keeps the turn
                // from accumulating.
                spot->SetLocalRotation(engine::Quaternion::Slerp(a.origRot, spot->LocalRotation(), fader));
            }
        }
    }
}

// ---- eyes

void MovableAccessories::CloseEye() {
    // Flips whatever value the animator holds, so a second call undoes the first and callers must
    // pair them.
    if (engine::Animator* a = eyeAnimator.Get()) a->SetBool("closeEye", !a->GetBool("closeEye"));
}

void MovableAccessories::WideOpenEye() {
    if (engine::Animator* a = eyeAnimator.Get()) a->SetBool("wideOpenEye", !a->GetBool("wideOpenEye"));
}

}  // namespace tilehop
