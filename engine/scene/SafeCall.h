#pragma once
// Runs one component callback; an exception it throws is logged and stops there, so one
// failing component cannot break the frame for the others.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine::detail {

template <class F>
void SafeCall(const Component* c, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(c->TypeName()) + "." + callback + " threw: " + e.what());
    } catch (...) {
        Log::Exception(std::string(c->TypeName()) + "." + callback + " threw an unknown exception");
    }
}

}  // namespace engine::detail
