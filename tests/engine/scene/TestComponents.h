/*
 * Supplies components and a struct whose fields cover the kinds a FieldVisitor has to handle:
 * numbers, a string, an enum, nested structs in a vector, and handles alone or in a vector.
 * Reflect passes each field to the visitor together with its name.
 */
#pragma once
// Small components shared by the engine tests.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace enginetest {

struct Waypoint {
    engine::Vector3 at;
    float wait = 0.0f;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("at", at);
        v.Field("wait", wait);
    }
};

enum class Mood { Calm, Angry };

class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker)
  public:
    int value = 0;
};

class Linker : public engine::Component {
    ENGINE_COMPONENT(Linker)
  public:
    float speed = 1.0f;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<Waypoint> path;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Marker> marker;
    std::vector<engine::Handle<engine::GameObject>> others;
    // Left out of Reflect, so it keeps its value whatever a visitor does.
    int notReflected = 0;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("mood", mood);
        v.Field("path", path);
        v.Field("target", target);
        v.Field("marker", marker);
        v.Field("others", others);
    }
};

// The numbers have to match the enumerators' values: Calm is 0, Angry is 1.
ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 1})

}  // namespace enginetest
