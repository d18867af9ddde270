#pragma once
// The scene object of one level cell, on a pooled copy of a tile template. It carries the
// cell's TileData, the pickup lying on it, the checkpoint marker of checkpoint tiles, the glow
// of spikes, a glowing copy of its column cylinder and editor-only markers, and plays the
// short animations of a run: sliding to a neighbouring cell, growing or sinking, falling away
// and lighting up.
//
// A pooled tile object is initialised again for every cell it is used for, so each
// initialisation step first looks at what the object already carries.
//
// The column cylinder (`cylinderToGrow`) hangs below the tile: its local scale is (width,
// width, height), its local z pointing down, so its top stays at the tile and its bottom is
// `height` below.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/IBatchableMesh.h"
#include "gameplay/level/IBelowPlatformGlow.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/ISpikeGlow.h"
#include "gameplay/level/ITileSegment.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class Tile : public engine::Component {
    ENGINE_COMPONENT(Tile)

  public:
    static constexpr float kMoveDuration = 0.12f;
    static constexpr float kGrowDuration = 0.12f;
    static constexpr float kFallDuration = 0.5f;
    static constexpr float kFallDistance = 750.0f;

    // ---- template fields
    engine::Handle<engine::GameObject> cylinderToGrow;
    bool isCylinderColorize = false;   // the cylinder gets a glowing copy shown while lit
    bool replaceGlowMaterial = false;  // the glow mesh takes the theme's glow material
    engine::Handle<engine::MeshRenderer> glowMeshRenderer;
    engine::Handle<IBelowPlatformGlow> belowPlatformGlow;
    std::vector<engine::Handle<engine::GameObject>> onlyInEditor;
    bool beautifySeparator = false;  // ends a column when stacked tiles are merged

    // ---- run fields
    int32_t beautifyColoumnHeight = 1;  // number of tiles of the column this tile tops
    TileDataPtr data;                   // shared with the level data
    engine::Handle<Pickup> pickup;      // the pickup lying on the tile
    // Objects switched off when the tile is disabled (set by the segment generator).
    std::vector<engine::Handle<engine::GameObject>> stuffToDestroy;
    // The segment whose environment items are switched off when the tile is disabled.
    std::shared_ptr<ITileSegment> segment;

    // Sets the tile up for its cell: pickup, materials, unlit, below-platform glow, spike
    // glow, editor markers, checkpoint marker; remembers the local position for Revert.
    void Initialize(ILevelView* level, bool isInEditor);
    void InitBelowPlatformGlow();

    // Lights the tile up or not (glow mesh; plain and glowing cylinder swap). A tile without
    // glow mesh ignores the call.
    void Colorize(bool visible);
    engine::Vector3 CylinderLocalScale() const;
    void SetCylinderLocalScale(const engine::Vector3& scale);
    // Cylinder scale (width, width, height), remembered for Revert; moves the glow below the
    // platform to the cylinder's bottom. Nothing without a cylinder.
    void SetCylinderSize(const engine::Vector2& size);

    // Slides to the cell `offset` indices along the track over 0.12 s (only while active).
    // A tile that already stands there, with no slide running, stays as it is.
    void MoveTo(int32_t offset);
    // Raises (or, negative, sinks) the tile by `offset` over 0.12 s, stretching the column
    // with it unless moveInsteadOfGrow (only while active).
    void Grow(float offset, bool moveInsteadOfGrow);
    // Falls away after a random delay of up to maxDelay seconds.
    void FallDown(float maxDelay);
    void Boing() {}
    // Takes the pickup: it plays its effect and is kept until Revert.
    void DoPickup();
    void ActivateCheckpoint();
    // Stops the tile's own animations, removes the taken pickup, restores the local position
    // and cylinder size and initialises the tile again.
    void Revert(ILevelView* level);
    // The editor's refresh of the markers (pickup and the growing tile's label).
    void UpdateEditorIndicator();

    // Order by index, then height (-1, 0, 1). A null tile logs "Hibás típus" and gives 0.
    int CompareTo(const engine::Object* obj) const;
    int CompareTo(const Tile& other) const;

    // ---- read access for the view, the controllers and tests
    bool IsInEditor() const { return isInEditor; }
    ILevelView* Level() const;
    Pickup* PickedUpPickup() const;
    Checkpoint* CheckpointMarker() const;
    ISpikeGlow* SpikeGlowObject() const;
    engine::GameObject* GlowCylinder() const { return glowCylinderToGrow.Get(); }
    const engine::Vector3& OriginalLocalPosition() const { return originalLocalPosition; }
    const engine::Vector2& OriginalCylinderSize() const { return originalCylinderSize; }
    // Whether a move, grow or fall animation is running.
    bool IsAnimating() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void InitPickup();
    void InitMaterials();
    void InitSpikeGlow();
    void InitCheckpoint();
    // Whether the pickup of this cell is already taken for this run (outside the editor).
    bool PickupAlreadyTaken();
    void RemovePickupObject();
    void SetGlowPosition();
    // No physics module yet: editor picking works without colliders, so both are no-ops.
    void AddMeshColliderAllMeshRendererComponenets(bool convex, bool isTrigger);
    void AddRigidbody();
    void StopAnimations();
    // Whether the tile stands exactly at that world position (placing it there changes nothing).
    bool StandsAt(const engine::Vector3& world) const;

    engine::Routine MoveToCoroutine(engine::Vector3 target);
    engine::Routine GrowCoroutine(float offset, bool moveInsteadOfGrow);
    engine::Routine FallDownCoroutine(float maxDelay);

    engine::Handle<engine::Component> level;
    engine::Vector3 originalLocalPosition;
    engine::Vector2 originalCylinderSize;
    engine::Handle<IBatchableMesh> glowMeshBatchable;
    engine::Handle<engine::GameObject> glowCylinderToGrow;
    engine::Handle<engine::MeshRenderer> cylinderMeshRenderer;
    engine::Handle<IBatchableMesh> cylinderMeshBatchable;
    engine::Handle<engine::MeshRenderer> glowCylinderMeshRenderer;
    engine::Handle<IBatchableMesh> glowCylinderMeshBatchable;
    engine::Handle<Pickup> pickedUpPickup;
    engine::Handle<Checkpoint> checkpoint;
    bool isInEditor = false;
    engine::Handle<ISpikeGlow> spikeGlow;

    engine::RoutineHandle moveRoutine;
    engine::RoutineHandle growRoutine;
    engine::RoutineHandle fallRoutine;
};

}  // namespace tilehop
