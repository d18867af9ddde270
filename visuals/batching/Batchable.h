#pragma once
// Marks a mesh object whose drawing may be merged with other static meshes of the same
// batching tag. The object's mesh filter and mesh renderer are taken when the component is
// created. StartBatching checks the object can be merged and registers it with its tag;
// SetVisible shows or hides the object's part.
//
// Until the merged meshes are built, a registered object keeps drawing through its own
// renderer, so SetVisible switches that renderer whether or not the object is registered.
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/IBatchableMesh.h"

namespace tilehop {

class Batchable : public IBatchableMesh {
    ENGINE_COMPONENT(Batchable)

  public:
    // Merge by itself when the object starts (without camera culling).
    bool batchOnStart = false;
    // Selects the batch the object joins; every object of a tag shares one.
    std::string batchingTag;

    // Checks the object and registers it (once); an object that fails the check is left as
    // it is and the reason is logged.
    void StartBatching(bool useCameraCulling) override;
    // Shows or hides the object's part and remembers the flag.
    void SetVisible(bool visible) override;
    void AppendToBatchingTag(std::string_view suffix) override { batchingTag += suffix; }
    // When merged: unregisters from the batch of its tag and registers again, with the tree
    // of the current scene (the world-space copy is not made again).
    void OnObjectChanged() override;

    // True once the object is registered with its batch.
    bool IsBatched() const { return batchable; }
    bool Visible() const { return visible; }
    engine::MeshFilter* Filter() const { return filter.Get(); }
    engine::MeshRenderer* Renderer() const { return renderer.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The checks a mesh must pass to be merged; false (logged) when one fails.
    bool NullCheck() const;

    engine::Handle<engine::MeshFilter> filter;
    engine::Handle<engine::MeshRenderer> renderer;
    bool batchable = false;
    bool visible = true;
};

}  // namespace tilehop
