/*
 * Spreads one capture over several frames with a coroutine. Start and the R key both lead to
 * BeginCapture, which lets one capture run at a time through capturing_. CaptureScreen then passes
 * each face through Resize and Flip into faces_ and on to a PNG file at FacePath. Objects it needs
 * after a wait are held through handles, because they may be destroyed between frames.
 */
#include "visuals/effects/CubemapProbe.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/util/DebugMode.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdl/PngWriter.h"

namespace tilehop {

// The position in this table is also the index into faces_, and the name ends up in the file name,
// so reordering or renaming changes the output. The angles are Euler degrees.
const std::array<CubemapProbe::Face, 6>& CubemapProbe::Faces() {
    static const std::array<Face, 6> faces{{
        {"PositiveY", {-90.0f, 0.0f, 0.0f}},
        {"PositiveX", {0.0f, 90.0f, 0.0f}},
        {"PositiveZ", {0.0f, 0.0f, 0.0f}},
        {"NegativeY", {90.0f, 0.0f, 0.0f}},
        {"NegativeX", {0.0f, -90.0f, 0.0f}},
        {"NegativeZ", {0.0f, 180.0f, 0.0f}},
    }};
    return faces;
}

// Returns size x size RGBA pixels in every case: when the dimensions are not positive or the
// buffer is too short for them, they stay all zero.
std::vector<uint8_t> CubemapProbe::Resize(const std::vector<uint8_t>& rgba, int width, int height, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;
    // Clamping repeats the edge pixels, since the x0 + 1 and y0 + 1 neighbours run past the last
    // column or row. Going from 2 to 4 pixels wide, j = 3 samples at 1.5 and its right neighbour 2
    // becomes 1.
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return static_cast<float>(
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                 static_cast<size_t>(c)]);
    };
    for (int i = 0; i < size; ++i) {
        const float sy = static_cast<float>(i) / static_cast<float>(size) * static_cast<float>(height);
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int j = 0; j < size; ++j) {
            const float sx = static_cast<float>(j) / static_cast<float>(size) * static_cast<float>(width);
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                // Blend along x on the two rows, then along y between them. With fx 0.25, values
                // 100 and 200 give 125.
                const float top = at(x0, y0, c) * (1.0f - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1.0f - fx) + at(x0 + 1, y0 + 1, c) * fx;
                const float v = top * (1.0f - fy) + bottom * fy;
                out[(static_cast<size_t>(i) * static_cast<size_t>(size) + static_cast<size_t>(j)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return out;
}

void CubemapProbe::Flip(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() < row * static_cast<size_t>(height)) return;
    // Swaps rows in place from both ends: with 5 rows, 0 and 4, then 1 and 3, while the middle row
    // stays. A buffer too short for the dimensions is left untouched.
    for (int i = 0; i < height / 2; ++i) {
        auto a = rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(i));
        auto b = rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - i));
        std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
    }
}

std::string CubemapProbe::SafeName(std::string_view name) {
    std::string out;
    // The unsigned type matters, because isalnum is undefined for negative char values. "a/b c"
    // becomes "a_b_c".
    for (unsigned char c : name) out += (std::isalnum(c) || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    return out.empty() ? "Probe" : out;
}

std::string CubemapProbe::FacePath(const Face& face) const {
    return engine::Application::PersistentDataPath() + "/" + kOutputFolder + "/" + SafeName(gameObject()->Name()) +
           "_" + face.name + ".png";
}

void CubemapProbe::Start() { BeginCapture(); }

void CubemapProbe::Update() {
    if (engine::Input::GetKeyDown(engine::Key::R)) BeginCapture();
}

void CubemapProbe::BeginCapture() {
    if (capturing_ || !Varel::DebugMode::IsDebug()) return;
    // Set before the coroutine starts, so a further request finds it set; CaptureScreen clears it
    // at its end.
    capturing_ = true;
    StartCoroutine(CaptureScreen());
}

engine::Routine CubemapProbe::CaptureScreen() {
    const int size = std::clamp(resolution, 1, kMaxResolution);
    engine::Handle<engine::MeshRenderer> own(gameObject()->GetComponent<engine::MeshRenderer>());
    // Remembered so that a renderer already disabled beforehand is not switched on at the end.
    const bool ownShown = own && own->Enabled();
    if (own) own->SetEnabled(false);

    float lastDepth = 0.0f;
    std::vector<engine::Camera*> cameras;
    engine::Camera::AllCameras(cameras, &gameObject()->world());
    // Starting from 0, the new camera gets at least depth 1, even if all others are negative. The
    // list is taken before that camera exists.
    for (const engine::Camera* c : cameras) lastDepth = std::max(lastDepth, c->depth);
    engine::GameObject* cameraObject = gameObject()->world().CreateGameObject("CubemapCamera");
    cameraObject->transform()->SetPosition(transform()->Position());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 90.0f;
    camera->depth = lastDepth + 1.0f;
    engine::Handle<engine::GameObject> cameraHandle(cameraObject);

    // Counts the faces of this run. If it stops early, only the first captured_ entries of faces_
    // are new; the rest keep what they held before.
    captured_ = 0;
    const std::string folder = engine::Application::PersistentDataPath() + "/" + kOutputFolder;
    engine::FileSystem::CreateDirectories(folder);
    for (size_t f = 0; f < Faces().size(); ++f) {
        const Face& face = Faces()[f];
        if (engine::GameObject* cam = cameraHandle.Get())
            cam->transform()->SetRotation(engine::Quaternion::Euler(face.euler));
        // The picture must be drawn with the rotation just set before it can be read, so each face
        // costs a frame.
        co_await engine::WaitForEndOfFrame();
        int w = 0, h = 0;
        engine::Backend* backend = gameObject()->world().GetBackend();
        if (backend == nullptr || !backend->ReadPixels(screen_, w, h)) {
            engine::Log::Error("CubemapProbe: there is no drawn picture to read; the capture stops");
            break;
        }
        faces_[f] = Resize(screen_, w, h, size);
        Flip(faces_[f], size, size);
        engine::PngWriter::Write(FacePath(face), size, size, faces_[f], true);
        ++captured_;
    }
    // Reached after a full run and after an early stop alike, so the temporary camera goes and the
    // renderer returns in both cases.
    if (engine::GameObject* cam = cameraHandle.Get()) engine::Destroy(cam);
    if (engine::MeshRenderer* r = own.Get(); r != nullptr && ownShown) r->SetEnabled(true);
    capturing_ = false;
}

}  // namespace tilehop
