/*
 * Keeps the global shader values, keywords and LOD limit in one process-wide state, and logs each
 * change in order. The setters by name turn the name into an id through Shader and join the
 * setters by id, which all end in Store. Getters read the stored values and never the log, so
 * clearing or trimming the log does not alter what they return.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
    std::vector<Vector4> values;  // by property id
    // Runs parallel to values and is resized with it; it tells a slot that was set to zero from
    // one never set.
    std::vector<uint8_t> set;
    std::set<std::string, std::less<>> keywords;
    int maximumLOD = 10000;
    std::vector<ShaderGlobals::Push> log;
};

State& S() {
    static State s;
    return s;
}

void Record(int id, ShaderGlobals::Kind kind, const Vector4& v) {
    auto& log = S().log;
    // Dropping half at a time keeps the costly shift of the remaining entries rare, instead of
    // paying it on every push once the log is full.
    if (log.size() >= ShaderGlobals::kMaxLogEntries) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() / 2));
    }
    log.push_back({Time::FrameCount(), id, kind, v});
}

void Store(int id, ShaderGlobals::Kind kind, const Vector4& v) {
    if (id <= 0) return;
    auto& s = S();
    // Setting id 5 with three slots present grows both vectors to six; slots 3 and 4 stay marked
    // as unset.
    if (static_cast<size_t>(id) >= s.values.size()) {
        s.values.resize(static_cast<size_t>(id) + 1);
        s.set.resize(static_cast<size_t>(id) + 1);
    }
    s.values[static_cast<size_t>(id)] = v;
    s.set[static_cast<size_t>(id)] = 1;
    Record(id, kind, v);
}

}  // namespace

const std::string& ShaderGlobals::Push::Name() const { return Shader::PropertyName(id); }

void ShaderGlobals::SetFloat(int id, float v) { Store(id, Kind::Float, {v, 0, 0, 0}); }
void ShaderGlobals::SetVector(int id, const Vector4& v) { Store(id, Kind::Vector, v); }
void ShaderGlobals::SetColor(int id, const Color& c) { Store(id, Kind::Color, {c.r, c.g, c.b, c.a}); }
void ShaderGlobals::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
void ShaderGlobals::SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
void ShaderGlobals::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }

// An id may exist in Shader's table and still lie beyond these vectors, as they grow only when a
// value is stored.
bool ShaderGlobals::IsSet(int id) {
    auto& s = S();
    return id > 0 && static_cast<size_t>(id) < s.set.size() && s.set[static_cast<size_t>(id)];
}

Vector4 ShaderGlobals::GetVector(int id) { return IsSet(id) ? S().values[static_cast<size_t>(id)] : Vector4{}; }
float ShaderGlobals::GetFloat(int id) { return GetVector(id).x; }
Color ShaderGlobals::GetColor(int id) {
    Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
float ShaderGlobals::GetFloat(std::string_view name) { return GetFloat(Shader::PropertyToID(name)); }
Vector4 ShaderGlobals::GetVector(std::string_view name) { return GetVector(Shader::PropertyToID(name)); }
Color ShaderGlobals::GetColor(std::string_view name) { return GetColor(Shader::PropertyToID(name)); }

// The push is logged even when the keyword was already on, so the log shows calls and not just
// changes. Keywords draw their ids from the same table as properties.
void ShaderGlobals::EnableKeyword(std::string_view keyword) {
    auto& k = S().keywords;
    if (k.find(keyword) == k.end()) k.emplace(keyword);
    Record(Shader::PropertyToID(keyword), Kind::Keyword, {1, 0, 0, 0});
}

void ShaderGlobals::DisableKeyword(std::string_view keyword) {
    auto& k = S().keywords;
    if (auto it = k.find(keyword); it != k.end()) k.erase(it);
    Record(Shader::PropertyToID(keyword), Kind::Keyword, {0, 0, 0, 0});
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) {
    const auto& k = S().keywords;
    return k.find(keyword) != k.end();
}

const std::set<std::string, std::less<>>& ShaderGlobals::Keywords() { return S().keywords; }

int ShaderGlobals::MaximumLOD() { return S().maximumLOD; }
void ShaderGlobals::SetMaximumLOD(int lod) {
    S().maximumLOD = lod;
    // Id 0 belongs to no property, so it can mark an entry that concerns none.
    Record(0, Kind::MaximumLOD, {static_cast<float>(lod), 0, 0, 0});
}

const std::vector<ShaderGlobals::Push>& ShaderGlobals::Log() { return S().log; }
void ShaderGlobals::ClearLog() { S().log.clear(); }

// Walks back from the newest entry. Keyword pushes are passed over because a keyword and a
// property of the same name share an id. The pointer leads into the log, so it must not be kept
// across a later push, ClearLog or Reset.
const ShaderGlobals::Push* ShaderGlobals::LastPush(int id) {
    const auto& log = S().log;
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->id == id && it->kind != Kind::Keyword && it->kind != Kind::MaximumLOD) return &*it;
    }
    return nullptr;
}

// Replaces values, keywords, LOD limit and log together; property ids live in Shader and stay
// valid.
void ShaderGlobals::Reset() { S() = State{}; }

}  // namespace engine
