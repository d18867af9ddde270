/*
 * Merges two ordered lists, the frame's recorded commands and the collected canvases, into one
 * list of passes. Commands are first cut into runs, then each canvas gets the number of the run it
 * follows, with two negative numbers for the positions before and after all runs. The last step
 * walks the runs in order and drops the matching canvases in behind each.
 */
#include "engine/ui/FramePasses.h"

#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void FramePasses::Build(const RenderWorld& frame, const UiDrawList& ui) {
    runs_.clear();
    passes_.clear();
    const std::vector<FrameCommand>& commands = frame.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        // A camera command opens a new run; commands ahead of the first camera open one with a
        // null camera. Commands camera, draw, camera give runs {0, 2} and {2, 1}.
        if (commands[i].kind == FrameCommand::Kind::Camera || runs_.empty()) {
            Camera* camera = nullptr;
            if (commands[i].kind == FrameCommand::Kind::Camera) camera = frame.Passes()[commands[i].index].camera.Get();
            runs_.push_back({i, 0, camera});
        }
        ++runs_.back().count;
    }

    const std::vector<Canvas*>& canvases = ui.Canvases();
    canvasRun_.assign(canvases.size(), -1);
    for (size_t c = 0; c < canvases.size(); ++c) {
        const Camera* camera = canvases[c]->EventCamera();
        // Without an event camera the canvas keeps -1 and is emitted after all runs.
        if (camera == nullptr) continue;
        int at = -1, byDepth = -1;
        for (size_t r = 0; r < runs_.size(); ++r) {
            const Camera* own = runs_[r].camera;
            if (own == camera) at = static_cast<int>(r);  // a camera drawn twice: after its last run
            // The last match wins, which relies on runs being sorted by depth. With cameras at
            // depths 0 and 5, a canvas of an unrecorded depth 3 camera follows run 0.
            if (own != nullptr && own->depth <= camera->depth) byDepth = static_cast<int>(r);
        }
        // Nothing recorded by the camera: after the last camera of no greater depth, else
        // before every camera (after the work recorded before them).
        canvasRun_[c] = at >= 0 ? at : byDepth >= 0 ? byDepth : (runs_.empty() || runs_[0].camera ? -2 : 0);
    }

    auto canvasesAfter = [&](int run) {
        // Scanning from the start for each run keeps canvases that share a run in draw order.
        for (size_t c = 0; c < canvases.size(); ++c) {
            if (canvasRun_[c] != run) continue;
            FramePass& p = passes_.emplace_back();
            p.kind = FramePass::Kind::Canvas;
            p.first = c;
        }
    };
    canvasesAfter(-2);
    for (size_t r = 0; r < runs_.size(); ++r) {
        // This reference must be filled before canvasesAfter runs, since appending there may
        // reallocate passes_.
        FramePass& p = passes_.emplace_back();
        p.kind = FramePass::Kind::Commands;
        p.first = runs_[r].first;
        p.count = runs_[r].count;
        p.camera = Handle<Camera>(runs_[r].camera);
        canvasesAfter(static_cast<int>(r));
    }
    canvasesAfter(-1);
    passes_.emplace_back().kind = FramePass::Kind::Gui;
}

}  // namespace engine
