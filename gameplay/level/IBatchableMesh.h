#pragma once
// What the level view and its tiles need of a mesh that the visuals' static batching may merge
// (Batchable): an abstract component, so the view batches its static tiles and a tile shows and
// hides its parts through it without knowing the batching.
#include <string_view>

#include "engine/scene/Component.h"

namespace tilehop {

class IBatchableMesh : public engine::Component {
  public:
    // Shows or hides the mesh's part.
    virtual void SetVisible(bool visible) = 0;
    // Whether the mesh is drawn as part of a merged mesh (its own renderer off).
    virtual bool IsMerged() const = 0;
    // Registers the mesh with the batch of its tag (once); a mesh that cannot be merged is left
    // as it is, with the reason logged.
    virtual void StartBatching(bool useCameraCulling) = 0;
    // Appends to the tag that selects the batch the mesh joins.
    virtual void AppendToBatchingTag(std::string_view suffix) = 0;
    // A merged mesh leaves its batch and joins again: after a scene load, the batch of the
    // current scene (kept objects outlive the batches of their first scene).
    virtual void OnObjectChanged() = 0;
};

}  // namespace tilehop
