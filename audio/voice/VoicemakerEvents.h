#pragma once
// The voice maker's interface event lists with an argument: the template connects
// argument-less calls (ActionList: {"calls": [{"target", "method"}]}), code adds listeners
// that take the argument. Invoking runs the template calls first, then the listeners.
#include "core/gui/ActionList.h"
#include "core/model/VoiceType.h"
#include "engine/core/Event.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

// A float (seconds).
struct VoicemakerTimeEvent {
    ActionList calls;
    engine::Event<float> listeners;

    void Invoke(float seconds) {
        calls.Invoke();
        listeners.Invoke(seconds);
    }
    void Reflect(engine::FieldVisitor& v) { calls.Reflect(v); }
};

// A category index and its voice.
struct VoicemakerVoiceEvent {
    ActionList calls;
    engine::Event<int, VoiceType> listeners;

    void Invoke(int index, VoiceType type) {
        calls.Invoke();
        listeners.Invoke(index, type);
    }
    void Reflect(engine::FieldVisitor& v) { calls.Reflect(v); }
};

}  // namespace tilehop
