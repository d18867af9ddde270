/*
 * Builds and tears down the decoration of a track from environment documents. Initialize must come
 * before any loading: it clears earlier objects and fixes the theme, ground offset, level of
 * detail and editor flag that item creation reads. The load paths then read a document and pass
 * each entry to CreateEnvironmentItem, either all at once or spread over frames, and merge the
 * static root when the items exist. Item paths are kept as the document writes them; the
 * level-of-detail rewrite is applied just when a template is loaded for placing.
 * UpdateEnvironmentData goes the other way, from live items back to a document.
 */
#include "visuals/environment/EnvironmentManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/config/ConfigDatabase.h"
#include "core/save/FileManager.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/IBatchableMesh.h"
#include "platform/spline/SplineComponent.h"
#include "visuals/VisualsComponents.h"
#include "visuals/batching/BatchingUtility.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

void EnvironmentManager::EnvironmentLodLevel::Reflect(engine::FieldVisitor& v) {
    v.Field("theme", theme);
    v.Field("lodLevels", lodLevels);
}

bool EnvironmentManager::Ground::DestroyGroundObject() {
    // With a count of 2 the first release leaves 1 and the piece stays; the second destroys it and
    // reports true.
    if (groundCreaterCalled > 1) {
        --groundCreaterCalled;
        return false;
    }
    if (engine::GameObject* go = groundObject.Get()) engine::Destroy(go);
    groundCreaterCalled = 0;
    return true;
}

EnvironmentManager* EnvironmentManager::Instance() {
    RegisterVisualsComponents();
    // The handle reads as null once the manager is destroyed, so a stale entry falls through to a
    // new search.
    if (EnvironmentManager* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    EnvironmentManager* found = engine::World::Current().FindObjectOfType<EnvironmentManager>();
    instance = found;
    return found;
}

void EnvironmentManager::Awake() {
    if (!staticEnvironmentRoot) staticEnvironmentRoot = transform();
    // The manager outlives the game scene; the batches its static items are merged into do
    // not. After each scene load the kept items join the new scene's batches, or they would
    // stay with their own renderers off and be drawn by nothing.
    engine::Handle<EnvironmentManager> self(this);
    // The callback holds a handle instead of a raw pointer, so a call after the manager's
    // destruction does nothing. The token is what OnDestroy needs to unsubscribe.
    sceneLoadedToken = gameObject()->world().sceneLoaded.Add([self](engine::Scene, engine::LoadSceneMode) {
        if (EnvironmentManager* manager = self.Get()) manager->RebatchStaticItems();
    });
}

void EnvironmentManager::RebatchStaticItems() {
    if (isEditor) return;  // nothing is merged in the editor
    BatchingUtility::RegisterInCurrentScene(StaticRoot()->gameObject());
}

void EnvironmentManager::OnDestroy() {
    gameObject()->world().sceneLoaded.Remove(sceneLoadedToken);
    for (auto& h : destroyOnRemove) {
        if (engine::GameObject* go = h.Get()) engine::Destroy(go);
    }
    destroyOnRemove.clear();
    // Another manager may already be the cached one; its entry must survive this one's
    // destruction.
    if (instance.Get() == this) instance.Reset();
}

engine::Transform* EnvironmentManager::StaticRoot() const {
    // Falls back to the manager's own transform, so callers get a usable parent even if the
    // assigned root was destroyed after Awake.
    engine::Transform* root = staticEnvironmentRoot.Get();
    return root ? root : transform();
}

engine::Transform* EnvironmentManager::NonStaticRoot() const {
    engine::Transform* root = nonStaticEnvironmentRoot.Get();
    return root ? root : transform();
}

void EnvironmentManager::Initialize(bool isEditor_, ThemeId theme_, int32_t minHeight,
                                    std::optional<std::string> environmentName_) {
    RegisterVisualsComponents();  // the item and background templates name visuals components
    for (auto& h : destroyOnRemove) {
        if (engine::GameObject* go = h.Get()) engine::Destroy(go);
    }
    destroyOnRemove.clear();
    // Objects of an earlier initialisation would otherwise be lost from every list and
    // never removed.
    RemoveAllEnvironmentItem();

    environmentName = std::move(environmentName_);
    theme = theme_;
    isEditor = isEditor_;
    grounds.clear();
    environmentItems.clear();
    environmentLods.clear();
    environmentItemPrefabDataDatabase.clear();

    if (ConfigDatabase* config = ConfigDatabase::Instance()) {
        // Every item's height is measured from this offset. Without a config the fallback uses a
        // tile height of 1 and a correction of 0.2, so a minHeight of 2 gives 1.8.
        groundPositionY =
            config->levelConfig.tileHeight * static_cast<float>(minHeight) - config->levelConfig.correctedHeight;
    } else {
        groundPositionY = 1.0f * static_cast<float>(minHeight) - 0.2f;
    }

    for (const EnvironmentLodLevel& level : environmentLodLevels) {
        const std::string themeName(ThemeIdName(level.theme));
        // Only a usable list is stored below, so an empty list does not block a later one for the
        // same theme.
        if (environmentLods.count(level.theme) != 0) {
            Logger::LogWarning("EnvironmentManager: the theme " + themeName +
                               " has more than one level-of-detail list; the first is used");
            continue;
        }
        if (level.lodLevels.empty()) {
            // No usable rewrite: the theme's paths stay unchanged.
            Logger::LogWarning("EnvironmentManager: the level-of-detail list of " + themeName + " is empty");
            continue;
        }
        // Each entry as folders joined by "/"; empty parts (a leading, doubled or trailing
        // separator) are dropped, and an entry with nothing left rewrites nothing.
        std::vector<std::string> entries;
        // Both separators split an entry and the parts are rejoined with "/": "\Env//Low/" yields
        // the parts "Env" and "Low" and becomes "Env/Low". The loop runs while from is at most the
        // size, so it also ends correctly on an empty entry or a trailing separator.
        for (const std::string& entry : level.lodLevels) {
            std::string joined;
            size_t from = 0;
            while (from <= entry.size()) {
                const size_t at = std::min(entry.find_first_of("\\/", from), entry.size());
                if (at > from) {
                    if (!joined.empty()) joined += '/';
                    joined.append(entry, from, at - from);
                }
                from = at + 1;
            }
            if (joined != entry) {
                Logger::LogWarning("EnvironmentManager: the level-of-detail entry \"" + entry + "\" of " + themeName +
                                   " is read as \"" + joined + "\"");
            }
            // An entry that came out empty is still added, since its position is its level of
            // detail; dropping it would shift the later levels.
            entries.push_back(std::move(joined));
        }
        environmentLods.emplace(level.theme, std::move(entries));
    }

    if (!isEditor) {
        QualityManager* quality = QualityManager::Instance();
        // If either manager is absent, loadLevel keeps its previous value, which is 0 at first.
        // The same holds in the editor.
        if (quality != nullptr && SaveManager::Instance() != nullptr) loadLevel = quality->GetQuality().environmentLOD;
    }

    // Comes last because the old background has to be gone and the theme, offset and flags above
    // have to be in place.
    InitBackground(theme, true);
}

std::string EnvironmentManager::GetResourcesPathWithLodLevel(int32_t lodLevel, const std::string& path) const {
    auto it = environmentLods.find(theme);
    if (it == environmentLods.end() || it->second.empty()) return path;
    const std::vector<std::string>& list = it->second;
    // Clamps to the list: with three entries, level 5 uses index 2 and level -1 uses index 0.
    const size_t index =
        lodLevel < 0 ? 0
                     : (static_cast<size_t>(lodLevel) >= list.size() ? list.size() - 1 : static_cast<size_t>(lodLevel));
    const std::string& entry = list[index];
    const std::string first = entry.substr(0, entry.find('/'));
    // For "Env/Low" the leading folder is "Env". An empty entry or one without "/" gives no deeper
    // folder to move to, so the path is returned as it is.
    if (first.empty() || first == entry) return path;
    // Only the leading folder is replaced: a name that happens to contain the folder's name
    // keeps it.
    if (path.size() <= first.size() || path.compare(0, first.size(), first) != 0) return path;
    // The match has to end at a separator: with the folder "Env", "Environment/Rock" has an "i" at
    // index 3 and stays unchanged, while "Env/Rock" goes on to become "Env/Low/Rock".
    if (path[first.size()] != '/' && path[first.size()] != '\\') return path;
    return entry + path.substr(first.size());
}

bool EnvironmentManager::IsResourcePath(std::string_view path) {
    if (path.empty()) return false;
    size_t from = 0;
    while (true) {
        const size_t at = path.find('/', from);
        // A trailing "/" leaves from equal to the size, which substr accepts, so "Env/" is checked
        // as "Env" and then as an empty part.
        const std::string_view part =
            path.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (!FileManager::IsValidFileName(part)) return false;
        if (at == std::string_view::npos) return true;
        from = at + 1;
    }
}

EnvironmentItem* EnvironmentManager::CreateEnvironmentItem(const EnvironmentItemData& itemData) {
    const std::string type = itemData.environmentType.value_or(std::string());
    // An empty type is not refused here; it gets a null source below and ends in the
    // missing-template error.
    if (!type.empty() && !IsResourcePath(type)) {
        Logger::LogError("Refused environment item \"" + type + "\": a template path is plain names joined by \"/\"");
        return nullptr;
    }
    engine::GameObject* source =
        type.empty() ? nullptr : engine::Templates::Load(GetResourcesPathWithLodLevel(loadLevel, type));
    EnvironmentItem* prefab = source ? source->GetComponent<EnvironmentItem>() : nullptr;
    if (prefab == nullptr) {
        Logger::LogError("Hiányzó prefab: " + type);
        return nullptr;
    }

    // The offset is added before the duplicate test because listed items already stand at their
    // final world positions. With an offset of 1.8, a document height of 0.5 becomes 2.3.
    const engine::Vector3 position = itemData.position + engine::Vector3{0.0f, groundPositionY, 0.0f};
    for (const auto& listed : environmentItems) {
        EnvironmentItem* item = listed.Get();
        // Items on their way out (destroyed in the editor this frame) are no longer there.
        if (item == nullptr || item->IsDestroyPending() || item->gameObject()->IsDestroyPending()) continue;
        if (item->data.resourcePath != type) continue;
        if (engine::Vector3::Distance(item->transform()->Position(), position) < 1.5f) {
            Logger::LogError("Hibás duplikált elem nem lett betöltve: " + type);
            return nullptr;
        }
        break;  // the first item of the same path decides
    }

    engine::GameObject* copy = engine::Instantiate(*source, itemData.position, itemData.rotation);
    auto* item = copy->GetComponent<EnvironmentItem>();
    // Batching merges what lies under the static root, so items that may move, and everything in
    // the editor, must go under the other one.
    item->SetParent((!item->isStatic || isEditor) ? NonStaticRoot() : StaticRoot());
    // Runs before the document's scale is applied, so the recorded default scale does not come
    // from the document. It gets the path before the level-of-detail rewrite, which the duplicate
    // test and saving rely on.
    item->Initialize(type, environmentLayerName, isEditor);
    item->SetLoacalScale(itemData.localScale);
    // Position and rotation are world values set after parenting, so the root's own placement does
    // not shift them. The scale above is local and is multiplied by any scale of the root.
    item->SetPosition(position);
    item->SetRotation(itemData.rotation);
    environmentItems.emplace_back(item);
    return item;
}

const EnvironmentItem::PrefabData* EnvironmentManager::GetEnvironmentPrefabData(const std::string& path) {
    if (auto it = environmentItemPrefabDataDatabase.find(path); it != environmentItemPrefabDataDatabase.end()) {
        return &it->second;
    }
    engine::GameObject* source = engine::Templates::Load(path);
    EnvironmentItem* prefab = source ? source->GetComponent<EnvironmentItem>() : nullptr;
    // A failure is not cached, so each later request for this path tries the load again and logs
    // again.
    if (prefab == nullptr) {
        Logger::LogError("Nem tölthető be: " + path);
        return nullptr;
    }
    // Initialises the loaded template itself, not a copy. The editor flag is false so that it gets
    // no trigger sphere and no layer change.
    prefab->Initialize(path, environmentLayerName, false);
    // Map entries do not move when others are added, so the returned pointer stays valid until
    // Initialize clears the cache.
    return &environmentItemPrefabDataDatabase.emplace(path, prefab->data).first->second;
}

std::optional<LevelEnvironmentData> EnvironmentManager::ReadDocument(const std::string& name) {
    const std::optional<std::string> text =
        FileManager::Load(name, FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::EnvironmentSave);
    if (!text) return std::nullopt;
    return LevelEnvironmentData::Deserialize(*text);
}

void EnvironmentManager::LoadDocumentWhole(const LevelEnvironmentData& document) {
    if (document.environmentItemDataList) {
        // An entry that is refused or missing its template returns null and is passed over; the
        // remaining ones are still created.
        for (const EnvironmentItemData& itemData : *document.environmentItemDataList) CreateEnvironmentItem(itemData);
    }
    BatchingUtility::Combine(StaticRoot()->gameObject(), true);
}

void EnvironmentManager::LoadEnvironment(const std::string& name, ThemeId themeId, int32_t minHeight) {
    // Must precede the item creation, because it removes every listed item. If the document cannot
    // be read, the background is still in place.
    Initialize(false, themeId, minHeight, name);
    if (std::optional<LevelEnvironmentData> document = ReadDocument(name)) LoadDocumentWhole(*document);
}

void EnvironmentManager::LoadEnvironment(const std::string& name, ThemeId themeId, int32_t minHeight,
                                         const GameSpline* spline, std::optional<LevelEnvironmentData>& document) {
    Initialize(true, themeId, minHeight, name);
    // Needs the background that Initialize has just created, and happens whether or not the
    // document can be read.
    CreateGround(spline);
    document = ReadDocument(name);
    if (document) LoadDocumentWhole(*document);
}

void EnvironmentManager::LoadEnvironment(const LevelEnvironmentData& document) { LoadDocumentWhole(document); }

// Does not call Initialize: the segment is added to what stands already, using the current theme,
// offset and level of detail. The name and callbacks are taken by value so that they live as long
// as the routine.
engine::Routine EnvironmentManager::LoadEnvironment(std::optional<std::string> name, const GameSpline* segmentSpline,
                                                    SuccessCallback onSuccess, FailureCallback onFailed) {
    if (!name) {
        if (onFailed) onFailed();
        co_return;
    }
    std::optional<LevelEnvironmentData> document = ReadDocument(*name);
    if (!document) {
        if (onFailed) onFailed();
        co_return;
    }
    if (segmentSpline != nullptr && document->environmentItemDataList) {
        // The count check guards the access to point 0; without a track or points the items keep
        // the positions in the document.
        if (const platform::SplineComponent* track = segmentSpline->TrackSpline();
            track != nullptr && track->GetSpline().ControlPointCount() > 0) {
            const engine::Vector3 h = track->GetSpline().HandleInPosition(0);
            for (EnvironmentItemData& itemData : *document->environmentItemDataList) {
                // Height is left alone, as the ground offset is added on creation. A handle at (2,
                // 5, 30) moves an item from (1, 0, 4) to (3, 0, 34).
                itemData.position += engine::Vector3{h.x, 0.0f, h.z};
            }
        }
    }
    // The document moves into the inner routine, which owns it across the frames it waits.
    co_await CreateItems(std::move(*document), std::move(onSuccess), kItemsPerFrame);
}

engine::Routine EnvironmentManager::CreateItems(LevelEnvironmentData document, SuccessCallback onSuccess,
                                                int perFrame) {
    // The items of segments released since the last load are gone: their entries would only
    // lengthen every duplicate test of a long endless run.
    std::erase_if(environmentItems, [](const engine::Handle<EnvironmentItem>& h) { return !h; });
    ItemList created;
    int counted = 0;
    if (document.environmentItemDataList) {
        for (const EnvironmentItemData& itemData : *document.environmentItemDataList) {
            if (EnvironmentItem* item = CreateEnvironmentItem(itemData)) created.emplace_back(item);
            // Refused entries count too, so the limit bounds attempts per frame. With 45 entries
            // and a limit of 20 it waits after the 20th and the 40th, and finishes in the third
            // frame. A limit of 0 or less creates everything without waiting.
            if (perFrame > 0 && ++counted >= perFrame) {
                counted = 0;
                co_await engine::NextFrame();
            }
        }
    }
    // Called even when no item was made. Handles are passed because an item made in an earlier
    // frame may have been destroyed during the waits.
    if (onSuccess) onSuccess(created);
    BatchingUtility::Combine(StaticRoot()->gameObject(), true);
}

void EnvironmentManager::RemoveAllEnvironmentItem() {
    if (Background* bg = background.Get()) {
        // The ground copy has no parent, so destroying the background's object would not take it
        // along.
        if (engine::GameObject* groundTemplate = bg->Ground()) engine::Destroy(groundTemplate);
        engine::Destroy(bg->gameObject());
    }
    background.Reset();
    for (Ground& g : grounds) {
        // Pieces go whatever their request count, unlike a normal release, which lowers the count
        // first.
        if (engine::GameObject* go = g.groundObject.Get()) engine::Destroy(go);
    }
    grounds.clear();
    for (auto& h : environmentItems) {
        if (EnvironmentItem* item = h.Get()) engine::Destroy(item->gameObject());
    }
    environmentItems.clear();
}

LevelEnvironmentData EnvironmentManager::UpdateEnvironmentData() {
    LevelEnvironmentData document(theme);
    ItemList kept;
    for (const auto& listed : environmentItems) {
        EnvironmentItem* item = listed.Get();
        // Destruction is deferred, so an item removed earlier in this frame can still be reached
        // through its handle; without this test it would be saved.
        if (item == nullptr || item->IsDestroyPending() || item->gameObject()->IsDestroyPending()) continue;
        engine::Transform* t = item->transform();
        const std::string& path = item->data.resourcePath;
        const engine::Vector3 scale = t->LocalScale();
        float multiplier = 1.0f;
        const EnvironmentItem::PrefabData* prefab = GetEnvironmentPrefabData(path);
        const float own = prefab != nullptr ? prefab->defaultScale.x : 0.0f;
        // Only x is compared: a scale of 3 over the template's 1.5 gives 2. A template that cannot
        // be loaded counts as scale 0 and so takes the fallback of 1.
        const float ratio = own != 0.0f ? scale.x / own : 0.0f;
        // The finite test catches a template scale so small that the division overflows.
        if (own != 0.0f && std::isfinite(ratio)) {
            multiplier = ratio;
        } else {
            Logger::LogWarning("EnvironmentManager: no scale of its own for " + path + "; scaleMultiplier 1");
        }
        // Subtracting the offset undoes the addition made on creation, so a saved and reloaded
        // item returns to the same height: 2.3 minus 1.8 is stored as 0.5.
        document.environmentItemDataList->emplace_back(
            path, t->Position() - engine::Vector3{0.0f, groundPositionY, 0.0f}, scale, multiplier, t->Rotation());
        kept.push_back(listed);
    }
    // Replaced after the loop, since the loop walks the old list.
    environmentItems = std::move(kept);
    return document;
}

void EnvironmentManager::AddEnvironmentItem(EnvironmentItem* environmentItem) {
    if (!isEditor || environmentItem == nullptr) return;
    for (const auto& listed : environmentItems) {
        if (listed.Get() == environmentItem) return;
    }
    environmentItem->Initialize(environmentItem->data.resourcePath, environmentLayerName, true);
    environmentItem->SetParent(StaticRoot());
    environmentItems.emplace_back(environmentItem);
}

void EnvironmentManager::RemoveEnvironmentItem(EnvironmentItem* environmentItem) {
    if (environmentItem != nullptr) engine::Destroy(environmentItem->gameObject());
}

void EnvironmentManager::Reflect(engine::FieldVisitor& v) {
    v.Field("environmentLayerName", environmentLayerName);
    v.Field("staticEnvironmentRoot", staticEnvironmentRoot);
    v.Field("nonStaticEnvironmentRoot", nonStaticEnvironmentRoot);
    v.Field("environmentLodLevels", environmentLodLevels);
}

engine::Routine EnvironmentManager::LoadSegmentEnvironment(std::optional<std::string> name,
                                                           const GameSpline* segmentSpline,
                                                           std::function<void(const ItemObjects&)> onItems) {
    // The failure callback is empty, so onItems is simply not called when there is no name or no
    // readable document.
    return LoadEnvironment(
        std::move(name), segmentSpline,
        [onItems = std::move(onItems)](const ItemList& items) {
            ItemObjects objects;
            objects.reserve(items.size());
            for (const auto& item : items) {
                // Items destroyed while the routine was waiting are left out, so the list may be
                // shorter than the number created.
                if (EnvironmentItem* e = item.Get()) objects.emplace_back(e->gameObject());
            }
            if (onItems) onItems(objects);
        },
        [] {});
}

}  // namespace tilehop
