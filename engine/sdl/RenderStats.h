#pragma once
// What the window backend drew in the last frame.
namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;      // GL draws of meshes this frame
    int batchedDraws = 0;   // draws that shared a GL draw with their neighbours (dynamic batching)
    int culled = 0;         // draws skipped because their mesh lay outside the camera's view
    int indices = 0;        // indices the mesh draws of this frame drew (long lists: the blocks in view)
    int meshUploads = 0;    // meshes (re)uploaded this frame
    int indexUploads = 0;   // index buffers uploaded this frame (with a mesh, or alone)
    int textDraws = 0;      // texts of the screen-space text queue drawn this frame
    int textDrawCalls = 0;  // GL draws of that queue (one per run of an atlas page)
    int uiDrawCalls = 0;    // GL draws of the interface's batches this frame
    int uiQuads = 0;        // interface quads this frame
    int blits = 0;          // blits drawn this frame (image effects, render textures)
};

}  // namespace engine
