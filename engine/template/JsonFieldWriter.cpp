/*
 * Builds a JSON object from the fields that Reflect visits. Each open record or array is a
 * separate value on a stack; Put adds to the top one, and Close attaches a finished one to its
 * parent. Begin and End calls must balance before Take, which moves the outermost object out and
 * so is called once.
 */
#include "engine/template/JsonFieldWriter.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(std::string context, const GameObject* referenceRoot)
    : context_(std::move(context)), root_(referenceRoot) {
    stack_.push_back(Open{{}, nlohmann::ordered_json::object()});
}

nlohmann::ordered_json JsonFieldWriter::Take() { return std::move(stack_.front().value); }

// In an array the name is ignored and the value appended.
void JsonFieldWriter::Put(std::string_view name, nlohmann::ordered_json value) {
    nlohmann::ordered_json& top = stack_.back().value;
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Close() {
    // Moved out before the pop destroys it; after the pop, the top is the parent that Put must
    // fill.
    Open done = std::move(stack_.back());
    stack_.pop_back();
    Put(done.name, std::move(done.value));
}

void JsonFieldWriter::EnumValue(std::string_view name, int64_t& v, std::span<const EnumEntry> names) {
    for (const EnumEntry& e : names) {
        if (e.value == v) {
            Put(name, e.name);
            return;
        }
    }
    // A value without a name is written as its number, which the reader accepts.
    Put(name, v);
}

// Climbs from the object to root, then joins the names in reverse. For B under A under root the
// chain is B, A and the path "A/B"; root's own name is left out.
bool JsonFieldWriter::PathBelow(const GameObject* root, const GameObject* object, std::string& path) {
    path.clear();
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o;
         o = o->transform()->Parent() ? o->transform()->Parent()->gameObject() : nullptr) {
        if (o == root) {
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += (*it)->Name();
            }
            return true;
        }
        chain.push_back(o);
    }
    return false;
}

void JsonFieldWriter::Reference(std::string_view name, ReferenceSlot& ref) {
    Object* o = Object::Resolve(ref.id);
    if (!o) {
        Put(name, nullptr);
        return;
    }
    // A component is written as the path of its game object.
    const GameObject* go = dynamic_cast<const GameObject*>(o);
    if (!go) {
        if (const auto* c = dynamic_cast<const Component*>(o)) go = c->gameObject();
    }
    std::string path;
    if (go && root_ && PathBelow(root_, go, path)) {
        Put(name, path);
    } else {
        Log::Warning(context_ + ": reference '" + std::string(name) +
                     "' points outside the written tree; written as null");
        Put(name, nullptr);
    }
}

void JsonFieldWriter::Template(std::string_view name, TemplateRef& ref) {
    if (ref.Empty())
        Put(name, nullptr);
    else
        Put(name, ref.Path());
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    stack_.push_back(Open{std::string(name), nlohmann::ordered_json::object()});
    return true;
}

bool JsonFieldWriter::BeginArray(std::string_view name, size_t&) {
    stack_.push_back(Open{std::string(name), nlohmann::ordered_json::array()});
    return true;
}

}  // namespace engine
