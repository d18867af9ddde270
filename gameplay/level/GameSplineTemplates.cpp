/*
 * Finds a spline by name and builds a template object from it, keeping one handle per name. Load
 * tries the cache first, then a file saved by the editor, then the shipped JSON, and both file
 * routes end in CreateTemplate. Failures are not cached, so a later Load looks at the files again.
 * GameSplineFile::Save calls Forget, without which Load would go on returning the template built
 * from the old content.
 */
#include "gameplay/level/GameSplineTemplates.h"

#include <map>
#include <vector>

#include "core/util/Logger.h"
#include "engine/core/Handle.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineFile.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

namespace {

std::map<std::string, engine::Handle<GameSpline>>& Cache() {
    static std::map<std::string, engine::Handle<GameSpline>> cache;
    return cache;
}

}  // namespace

std::string GameSplineTemplates::ResourcePath(const std::string& name) {
    // An empty name would otherwise give "Splines/", the folder itself.
    if (name.empty()) return {};
    std::string path = std::string(kFolder) + "/" + name;
    return engine::Resources::IsSafeResourcePath(path) ? path : std::string{};
}

bool GameSplineTemplates::Exists(const std::string& name) {
    std::string path = ResourcePath(name);
    // The path check guards both lookups. True means that a file was found, not that it reads, so
    // Load can still return null afterwards.
    return !path.empty() && (GameSplineFile::Exists(name) || engine::Resources::FindFile(path, {".json"}).has_value());
}

// Removes only the cache entry; the template object is not destroyed here. A name that is not
// cached has no effect.
void GameSplineTemplates::Forget(const std::string& name) { Cache().erase(name); }

GameSpline* GameSplineTemplates::Load(const std::string& name) {
    if (auto it = Cache().find(name); it != Cache().end()) {
        // A handle whose object is gone gives null. The stale entry is then erased and the
        // template is built anew.
        if (GameSpline* cached = it->second.Get()) return cached;
        Cache().erase(it);
    }
    std::string path = ResourcePath(name);
    if (path.empty()) {
        Logger::LogError("Spline template name refused: \"" + name + "\"");
        return nullptr;
    }
    if (GameSplineFile::Exists(name)) {
        std::shared_ptr<GameSplineData> saved = GameSplineFile::Load(name);
        // An unreadable saved file does not end the load: control falls through to the shipped
        // template of the same name.
        if (saved) {
            GameSpline* spline = CreateTemplate(name, *saved);
            Cache()[name] = spline;
            return spline;
        }
        Logger::LogWarning("Spline file \"" + name + "\" does not read; the template of that name is used");
    }
    // Looking for the file first lets the log tell a missing template from one that is there but
    // does not parse.
    if (!engine::Resources::FindFile(path, {".json"})) {
        Logger::LogError("Spline template not found: " + path);
        return nullptr;
    }
    auto json = engine::Resources::LoadJson(path);
    if (!json) {
        Logger::LogError("Spline template does not read: " + path);
        return nullptr;
    }
    std::vector<std::string> errors;
    auto data = GameSplineData::FromJson(*json, errors);
    for (const std::string& e : errors) Logger::LogWarning("Spline template " + path + ": " + e);
    if (!data) {
        Logger::LogError("Spline template is no spline description: " + path);
        return nullptr;
    }
    GameSpline* spline = CreateTemplate(name, *data);
    Cache()[name] = spline;
    return spline;
}

// Does not touch the cache; Load stores the result itself, so calling this directly builds another
// object each time.
GameSpline* GameSplineTemplates::CreateTemplate(const std::string& name, const GameSplineData& data) {
    engine::GameObject* go = engine::World::Current().CreateTemplateObject(name);
    auto* component = go->AddComponent<platform::SplineComponent>();
    platform::Spline& curve = component->GetSpline();
    curve.SetInterpolation(data.interpolation);
    curve.SetUpdateMethod(data.updateMethod);
    // Points are appended in list order, which sets their order along the curve.
    for (const ControlPoint& c : data.controlPoints) {
        platform::SplineControlPoint p;
        p.position = c.position;
        p.rotation = c.rotation;
        p.localScale = c.localScale;
        p.handleIn = c.handleIn;
        p.handleOut = c.handleOut;
        p.autoHandles = c.autoHandles;
        curve.Append(p);
    }
    auto* spline = go->AddComponent<GameSpline>();
    spline->SetSplineName(name);
    return spline;
}

}  // namespace tilehop
