#pragma once
// Dresses the surroundings of a track: the theme's background, the ground grid under the
// track's splines and the decoration items of an environment file, each item loaded at the
// level of detail the quality preset asks for. In the game it is made from the resource
// "Environment Manager" by the game controller and kept across scene loads; in the editor it
// is an object of the scene.
//
// Instance: the cached manager; when none is cached (or it was destroyed), the first one
// active in a loaded scene, which is then cached; null when there is none. It never creates
// one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ThemeId.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/IRunEnvironment.h"
#include "gameplay/level/LevelEnvironmentData.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentItem.h"

namespace tilehop {

class GameSpline;

}  // namespace tilehop

namespace platform {
class Spline;
}

namespace tilehop {

class EnvironmentManager : public IRunEnvironment {
    ENGINE_COMPONENT(EnvironmentManager)

  public:
    static constexpr const char* kTemplateResource = "Environment Manager";
    // The z coordinate at which the ground template is parked.
    static constexpr float invalidPosition = -99999.0f;
    // Items created per frame by the segment routine.
    static constexpr int kItemsPerFrame = 20;
    // Most ground pieces one rectangle may ask for, and most pieces listed at once: a track
    // that spans more (a broken spline far out) lays nothing further, with an error.
    static constexpr int32_t kMaxGroundPiecesPerArea = 4096;
    static constexpr size_t kMaxGroundPieces = 16384;

    // One resource path per level of detail (index 0 the most detailed) for a theme.
    struct EnvironmentLodLevel {
        ThemeId theme = ThemeId::Laboratory;
        std::vector<std::string> lodLevels;
        void Reflect(engine::FieldVisitor& v);
    };

    // One ground piece and the number of ground requests that cover it.
    struct Ground {
        int32_t groundCreaterCalled = 1;
        engine::Handle<engine::GameObject> groundObject;
        // Lowers a count above 1; else destroys the piece and reports true.
        bool DestroyGroundObject();
    };

    using ItemList = std::vector<engine::Handle<EnvironmentItem>>;
    using SuccessCallback = std::function<void(const ItemList&)>;
    using FailureCallback = std::function<void()>;

    // Template data.
    std::string environmentLayerName = "Default";
    engine::Handle<engine::Transform> staticEnvironmentRoot;
    engine::Handle<engine::Transform> nonStaticEnvironmentRoot;
    std::vector<EnvironmentLodLevel> environmentLodLevels;

    // The name of the environment file last initialised with (none after one without).
    std::optional<std::string> environmentName;
    // Ground offset: tileHeight * minHeight - correctedHeight.
    float groundPositionY = 0.0f;
    // Level of detail at which item templates are loaded.
    int32_t loadLevel = 0;
    // Shown by an editor item while it overlaps another object (the editor hands it in).
    std::shared_ptr<engine::Material> editorErrorMaterial;

    static EnvironmentManager* Instance();

    // ---- IRunEnvironment
    const std::optional<std::string>& LoadedEnvironmentName() const override { return environmentName; }
    // LoadEnvironment for a segment, handing on the objects of the items made.
    engine::Routine LoadSegmentEnvironment(std::optional<std::string> environmentName, const GameSpline* segmentSpline,
                                           std::function<void(const ItemObjects&)> onItems) override;

    Background* GetBackground() const { return background.Get(); }
    const ItemList& EnvironmentItems() const { return environmentItems; }
    const std::vector<Ground>& Grounds() const { return grounds; }
    bool IsEditor() const { return isEditor; }
    ThemeId Theme() const { return theme; }

    // Removes what an earlier initialisation placed, stores the name, theme and editor flag,
    // starts empty ground and item lists, sets the ground offset, takes the level of detail
    // of the quality preset (not in the editor) and creates the theme's background.
    void Initialize(bool isEditor, ThemeId theme, int32_t minHeight,
                    std::optional<std::string> environmentName) override;

    // For a run: initialises for the game, reads the environment file of that name from the
    // resources through the level-file store and creates its items. A missing or unreadable
    // file leaves the environment empty.
    void LoadEnvironment(const std::string& name, ThemeId themeId, int32_t minHeight) override;
    // For the editor: initialises for the editor, lays the ground under the spline, reads the
    // file and creates its items (all under the non-static root, none merged); gives back the
    // document read (none for a missing or unreadable file).
    void LoadEnvironment(const std::string& name, ThemeId themeId, int32_t minHeight, const GameSpline* spline,
                         std::optional<LevelEnvironmentData>& document);
    // Creates the items of a document the caller holds, then merges the static root.
    void LoadEnvironment(const LevelEnvironmentData& document);
    // For one segment of an endless or daily track (a routine): reads the file, moves every
    // item by the x and z of the in-handle of the spline's first control point (when a spline
    // is given), creates the items kItemsPerFrame a frame and calls onSuccess with them; with
    // no name or no document calls onFailed instead.
    engine::Routine LoadEnvironment(std::optional<std::string> environmentName, const GameSpline* segmentSpline,
                                    SuccessCallback onEnvironmentItemsLoadSuccess,
                                    FailureCallback onEnvironmentItemsLoadFailed);

    // Creates one item; null when its template is missing or it duplicates a listed item.
    EnvironmentItem* CreateEnvironmentItem(const EnvironmentItemData& environmentItemData);
    // The template data of a path (cached); null (logged) when the template is missing.
    const EnvironmentItem::PrefabData* GetEnvironmentPrefabData(const std::string& environmentResourcePath);
    // The path of the template at a level of detail: the theme's entry for that level (the
    // last one past the end) replaces the path's leading folder when the entry starts with
    // it, so "Env/Rock" becomes "Env/Low/Rock" for the entry "Env/Low". A theme without a
    // list, an entry that is a single folder, or a path in another folder stays unchanged.
    std::string GetResourcesPathWithLodLevel(int32_t lodLevel, const std::string& resourcesPath) const;
    // A new document from the live items (the editor saves it): destroyed items are dropped
    // from the list; positions are measured from the ground; scaleMultiplier is the scale
    // over the template's own (1 when that is zero or unknown).
    LevelEnvironmentData UpdateEnvironmentData();
    // Whether a template path read from an environment file may be loaded: folders and name
    // are each a plain name of the level-file store (no "..", no empty part, no "\").
    static bool IsResourcePath(std::string_view path);

    // Destroys the background with its ground template, every ground piece and every item;
    // the lists are emptied. The name, template data and level of detail stay.
    void RemoveAllEnvironmentItem() override;
    // Destroys the item's object (it stays listed until the list is rebuilt).
    void RemoveEnvironmentItem(EnvironmentItem* environmentItem);
    // In the editor, for an item not yet listed: initialises it for the editor under its own
    // resource path, puts it under the static root and lists it. Elsewhere nothing.
    void AddEnvironmentItem(EnvironmentItem* environmentItem);

    // ---- background and ground
    void InitBackground(ThemeId themeId, bool manualCreatedGround);
    // Lays the ground grid under the rectangle spanned by the x and z of the in-handle
    // positions of the spline's control points. Nothing without a background or points.
    void CreateGround(const GameSpline* spline) override;
    void CreateGround(const platform::Spline& spline);
    // Releases every piece that overlaps the rectangle the spline's ground was laid over.
    void ReleaseGround(const GameSpline* spline) override;
    void ReleaseGround(const platform::Spline& spline);
    // Releases the pieces that overlap a rectangle of the ground plane: a piece counted more
    // than once loses one count, the others are destroyed and leave the list.
    void DestroyGround(const engine::Vector3& quadStart, const engine::Vector3& quadEnd);
    // Lays the grid over a rectangle of the ground plane.
    void CreateGround(const engine::Vector3& quadStart, const engine::Vector3& quadEnd);
    // Requests one piece: raises the count of a piece closer than minDistance, else makes one.
    void CreateGround(const engine::Vector3& position, float minDistance);

    // Nearest multiple of significance (halves to even).
    static float Round(float value, float significance);
    // Number of pieces of groundSize along [start, end]; at least one.
    static int32_t GroundPiece(float start, float end, float groundSize);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Transform* StaticRoot() const;
    engine::Transform* NonStaticRoot() const;
    void LoadDocumentWhole(const LevelEnvironmentData& document);
    engine::Routine CreateItems(LevelEnvironmentData document, SuccessCallback onSuccess, int perFrame);
    static std::optional<LevelEnvironmentData> ReadDocument(const std::string& name);
    // The kept static items join the batches of the scene just loaded.
    void RebatchStaticItems();
    // The grown, grid-snapped rectangle the ground of an area is laid over; false (logged)
    // without a ground template or with a piece of no size.
    bool GroundArea(const engine::Vector3& quadStart, const engine::Vector3& quadEnd, engine::Vector3& start,
                    engine::Vector3& end, float& gx, float& gz) const;
    // The in-handle rectangle of a spline's control points; false when it has none.
    static bool HandleRectangle(const platform::Spline& spline, engine::Vector3& min, engine::Vector3& max);

    std::vector<engine::Handle<engine::GameObject>> destroyOnRemove;
    engine::Handle<Background> background;
    std::map<ThemeId, std::vector<std::string>> environmentLods;
    std::map<std::string, EnvironmentItem::PrefabData> environmentItemPrefabDataDatabase;
    ItemList environmentItems;
    std::vector<Ground> grounds;
    bool isEditor = false;
    ThemeId theme = ThemeId::Laboratory;
    engine::EventToken sceneLoadedToken;

    static inline engine::Handle<EnvironmentManager> instance;
};

}  // namespace tilehop
