#pragma once
// The order in which a window draws one frame: the 3D cameras and the interface's canvases
// in one list of passes. Built from the frame's recorded commands (RenderWorld, cameras by
// depth) and the collected interface (UiDrawList, canvases in draw order):
//   - each camera's run of commands (its start, draws, blits, image effects), in recorded
//     order; work recorded before the first camera is a run of its own;
//   - right after a camera's last run, the canvases drawn with that camera (ScreenSpaceCamera
//     canvases and nested overrideSorting canvases naming it), in canvas draw order; a
//     canvas whose camera recorded nothing this frame follows the last camera of no greater
//     depth;
//   - then the overlay canvases, then the immediate-mode GUI.
// The window draws a camera's world-space text labels at the end of its last run, so they
// belong to the camera's pass and the list needs no entry of their own.
// So a canvas of a lower camera lies below a higher camera's picture (a panel's background
// below its models), and overlays are over every camera. Headless tests build the same list
// from the same two collections, so they see the order the window draws in.
// Buffers keep their capacity: a steady frame does not allocate.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

class RenderWorld;
class UiDrawList;

struct FramePass {
    enum class Kind { Commands, Canvas, Gui };
    Kind kind = Kind::Commands;
    // Commands: the run [first, first + count) of RenderWorld::Commands(); Canvas: first is
    // the index into UiDrawList::Canvases().
    size_t first = 0;
    size_t count = 0;
    Handle<Camera> camera;  // Commands: the run's camera (null for work before any camera)
};

class FramePasses {
  public:
    void Build(const RenderWorld& frame, const UiDrawList& ui);
    const std::vector<FramePass>& Passes() const { return passes_; }

  private:
    struct Run {
        size_t first, count;
        Camera* camera;
    };
    std::vector<Run> runs_;
    std::vector<int> canvasRun_;  // per canvas: the run it follows (-1: an overlay)
    std::vector<FramePass> passes_;
};

}  // namespace engine
