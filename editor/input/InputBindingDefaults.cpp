/*
 * Turns a JSON document into typed lists of bindings and action settings. Load fetches the
 * resource and passes it to FromJson, which walks six lists in turn and checks each entry before
 * adding it. Names become enum values through Named, and a failed lookup rejects the whole entry
 * it sits in. Order within each list is kept, and duplicates pass through, so settling them is
 * left to the code that uses the result.
 */
#include "editor/input/InputBindingDefaults.h"

#include "core/util/Logger.h"
#include "engine/io/Resources.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

// The typed null pointer carries no data; its type picks the FromName overload for E. A value that
// is not a string counts as an unknown name.
template <typename E>
std::optional<E> Named(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    return FromName(j.get<std::string>(), static_cast<const E*>(nullptr));
}

// A missing member and one of the wrong type both give an empty string, so callers can't tell them
// apart.
std::string Text(const Json& entry, const char* member) {
    const auto it = entry.find(member);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference, so the fallback array is static: a local one would be gone when the
// caller's loop starts. An absent list, or a member that is not an array, reads as empty and logs
// nothing.
const Json& List(const Json& doc, const char* member) {
    static const Json empty = Json::array();
    const auto it = doc.find(member);
    return it != doc.end() && it->is_array() ? *it : empty;
}

}  // namespace

std::optional<InputBindingDefaults> InputBindingDefaults::Load(const std::string& resource) {
    const std::optional<Json> doc = engine::Resources::LoadJson(resource);
    if (!doc) {
        Logger::LogError("Editor input defaults: no resource " + resource);
        return std::nullopt;
    }
    return FromJson(*doc, resource);
}

std::optional<InputBindingDefaults> InputBindingDefaults::FromJson(const Json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Logger::LogError("Editor input defaults: " + source + " is not an object");
        return std::nullopt;
    }
    InputBindingDefaults out;
    // The replace handler lets an entry with invalid UTF-8 be printed; the default strict handler
    // would throw while reporting it.
    const auto bad = [&](const char* list, const Json& entry) {
        Logger::LogError("Editor input defaults: " + source + ": a bad entry of " + list +
                         " left out: " + entry.dump(-1, ' ', false, Json::error_handler_t::replace));
    };
    const auto action = [](const Json& entry) -> std::optional<LevelEditorActionType> {
        if (!entry.is_object()) return std::nullopt;
        const auto it = entry.find("actionType");
        return it != entry.end() ? Named<LevelEditorActionType>(*it) : std::nullopt;
    };
    for (const Json& e : List(doc, "userActionsWithKeys")) {
        const auto a = action(e);
        // For a non-object, end() stands for "not found", so the single test below covers a wrong
        // entry type and a missing member alike.
        const auto keys = e.is_object() ? e.find("keyCodes") : e.end();
        UserActionWithKey binding;
        bool ok = a.has_value() && keys != e.end() && keys->is_array();
        if (ok) {
            for (const Json& k : *keys) {
                const std::optional<engine::Key> key =
                    k.is_string() ? engine::KeyFromName(k.get<std::string>()) : std::nullopt;
                // One unknown key condemns the binding. Keeping the rest would turn LeftControl
                // plus a misspelt key into a binding on LeftControl alone.
                if (!key)
                    ok = false;
                else
                    binding.keyCodeCombination.keyCodes.push_back(*key);
            }
        }
        if (!ok) {
            bad("userActionsWithKeys", e);
            continue;
        }
        binding.actionType = *a;
        binding.otherData = Text(e, "otherData");
        out.userActionsWithKeys.push_back(std::move(binding));
    }
    for (const Json& e : List(doc, "userActionsWithEngineInputs")) {
        const auto a = action(e);
        const auto types = e.is_object() ? e.find("inputTypes") : e.end();
        UserActionWithEngineInput binding;
        bool ok = a.has_value() && types != e.end() && types->is_array();
        if (ok) {
            for (const Json& t : *types) {
                const auto type = Named<EditorInputType>(t);
                if (!type)
                    ok = false;
                else
                    binding.inputCombination.inputTypes.push_back(*type);
            }
        }
        if (!ok) {
            bad("userActionsWithEngineInputs", e);
            continue;
        }
        binding.actionType = *a;
        binding.otherData = Text(e, "otherData");
        out.userActionsWithEngineInputs.push_back(std::move(binding));
    }
    // Entries here are bare name strings, not objects with an actionType member.
    for (const Json& e : List(doc, "actionDefinitionList")) {
        if (const auto a = Named<LevelEditorActionType>(e))
            out.actionDefinitionList.push_back(*a);
        else
            bad("actionDefinitionList", e);
    }
    for (const Json& e : List(doc, "actionEnableModules")) {
        const auto a = action(e);
        const auto modules = e.is_object() ? e.find("modules") : e.end();
        ActionEnableModules entry;
        bool ok = a.has_value() && modules != e.end() && modules->is_array();
        if (ok) {
            for (const Json& m : *modules) {
                const auto module = Named<SelectedModule>(m);
                if (!module)
                    ok = false;
                else
                    entry.modules.push_back(*module);
            }
        }
        if (!ok) {
            bad("actionEnableModules", e);
            continue;
        }
        entry.actionType = *a;
        out.actionEnableModules.push_back(std::move(entry));
    }
    for (const Json& e : List(doc, "automaticallyPressedActionList")) {
        const auto a = action(e);
        const auto period = e.is_object() ? e.find("updateTime") : e.end();
        // The negated comparison also refuses NaN. A period of 0.05 passes, while 0 and -1 are
        // left out; with 0, the manager's Repeat would fire on every frame where time has
        // advanced.
        if (!a || period == e.end() || !period->is_number() || !(period->get<float>() > 0.0f)) {
            bad("automaticallyPressedActionList", e);
            continue;
        }
        out.automaticallyPressedActionList.push_back({*a, period->get<float>()});
    }
    for (const Json& e : List(doc, "inputDefinitionList")) {
        // The contains test must come first, because operator[] on a const JSON object requires
        // the key to exist.
        const auto type =
            e.is_object() && e.contains("inputType") ? Named<EditorInputType>(e["inputType"]) : std::nullopt;
        const auto mode =
            e.is_object() && e.contains("inputMode") ? Named<EditorInputMode>(e["inputMode"]) : std::nullopt;
        const std::string id = e.is_object() ? Text(e, "id") : std::string();
        // The id is the name handed to the engine's button or axis query, so an entry without one
        // can't be polled.
        if (!type || !mode || id.empty()) {
            bad("inputDefinitionList", e);
            continue;
        }
        out.inputDefinitionList.push_back({*type, *mode, id});
    }
    return out;
}

}  // namespace tilehop
