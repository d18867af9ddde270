#pragma once
// A road block of the world map: the stage it belongs to, its animator (whose object carries
// a RoadBlock), the states it plays, the flags of the last blocker pass and the conditions
// that must hold for it to open. Conditions are named: "MoreCoinThan" (the levels before the
// stage are finished) and "True" (always); none bound means it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct UnlockReturn {
    bool unlocked = true;
    std::string why;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("unlocked", unlocked);
        v.Field("why", why);
    }
};

struct UnlockBlockerCondition {
    int32_t packNumber = 0;
    int32_t levelNumber = 0;
    bool isDisplay = false;
    bool isAlready = false;
    bool isNow = false;
    float splinePosition = 0.0f;
    engine::Handle<engine::Animator> unlockGameObject;
    std::string animIdle = "Idle";
    std::string animUnlocked = "Unlocked";
    UnlockReturn ret;
    std::vector<std::string> unlockConditions;

    // Ordering by pack, then level.
    bool operator<(const UnlockBlockerCondition& o) const {
        return packNumber != o.packNumber ? packNumber < o.packNumber : levelNumber < o.levelNumber;
    }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("packNumber", packNumber);
        v.Field("levelNumber", levelNumber);
        v.Field("isDisplay", isDisplay);
        v.Field("isAlready", isAlready);
        v.Field("isNow", isNow);
        v.Field("splinePosition", splinePosition);
        v.Field("unlockGameObject", unlockGameObject);
        v.Field("animIdle", animIdle);
        v.Field("animUnlocked", animUnlocked);
        v.Field("ret", ret);
        v.Field("unlockConditions", unlockConditions);
    }
};

}  // namespace tilehop
