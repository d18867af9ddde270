/*
 * In debug mode, takes pictures of the scene around its object, one for each entry of kFaces, and
 * writes them as PNG files under the application's data path. Start and the R key both go through
 * CaptureScreen, which starts the Capture coroutine unless one is running. Capture turns a
 * temporary camera from face to face, waits for the frame, reads the screen and passes the pixels
 * through Resize and Flip into a texture and a file. Finishing the loop and breaking out of it
 * lead to the same clean-up.
 */
#include "visuals/ui/CubemapProbe.h"

#include <algorithm>
#include <cmath>

#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/Screenshot.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

void CubemapProbe::Reflect(engine::FieldVisitor& v) { v.Field("resolution", resolution); }

// Bilinear scaling of RGBA bytes. Sizes that are not positive, or an input shorter than width x
// height x 4, give a zero-filled result of the target size (empty when a target side is not
// positive).
std::vector<uint8_t> CubemapProbe::Resize(const std::vector<uint8_t>& rgba, int width, int height, int toWidth,
                                          int toHeight) {
    std::vector<uint8_t> out(static_cast<size_t>(std::max(toWidth, 0)) * static_cast<size_t>(std::max(toHeight, 0)) *
                             4);
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;
    auto at = [&](int x, int y, int c) {
        return static_cast<float>(
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                 static_cast<size_t>(c)]);
    };
    for (int i = 0; i < toHeight; ++i) {
        // Texel centres: u × size − 0.5, clamped to the edge texels.
        const float sy =
            std::clamp(static_cast<float>(i) / static_cast<float>(toHeight) * static_cast<float>(height) - 0.5f, 0.0f,
                       static_cast<float>(height - 1));
        // The clamp keeps sy at 0 or more, so the cast rounds down. On the last row y1 equals y0,
        // which keeps the reads inside the buffer.
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, height - 1);
        const float fy = sy - static_cast<float>(y0);
        for (int j = 0; j < toWidth; ++j) {
            const float sx =
                std::clamp(static_cast<float>(j) / static_cast<float>(toWidth) * static_cast<float>(width) - 0.5f, 0.0f,
                           static_cast<float>(width - 1));
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, width - 1);
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * fx;
                const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * fx;
                const float v = top + (bottom - top) * fy;
                out[(static_cast<size_t>(i) * static_cast<size_t>(toWidth) + static_cast<size_t>(j)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return out;
}

// Reverses the order of the rows and leaves each row as it is: with height 3, output rows 0, 1, 2
// come from input rows 2, 1, 0. An input whose length does not match the size gives zeros of the
// same length.
std::vector<uint8_t> CubemapProbe::Flip(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out(rgba.size());
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;
    const size_t row = static_cast<size_t>(width) * 4;
    for (int i = 0; i < height; ++i)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - i) * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(i) * row));
    return out;
}

// The result becomes part of a file name, so dots and slashes are replaced as well: "a/b.c"
// becomes "a_b_c". The test is per byte, so a character of several bytes yields several
// underscores.
std::string CubemapProbe::SanitisedName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == ' ';
        out.push_back(keep ? c : '_');
    }
    return out.empty() ? std::string("Probe") : out;
}

bool CubemapProbe::SaveTextureToFile(const engine::Texture& texture, const std::string& fileName) {
    const std::string folder = engine::FileSystem::Combine(engine::Application::DataPath(), kFolder);
    if (!engine::FileSystem::CreateDirectories(folder)) {
        Logger::LogError("CubemapProbe: cannot make the folder " + folder);
        return false;
    }
    return engine::PngWriter::Write(engine::FileSystem::Combine(folder, fileName), texture.Width(), texture.Height(),
                                    texture.Pixels32(), true);
}

void CubemapProbe::Start() { CaptureScreen(); }

void CubemapProbe::Update() {
    if (engine::Input::GetKeyDown(engine::Key::R)) CaptureScreen();
}

void CubemapProbe::CaptureScreen() {
    // Two captures at once would disturb each other: the second would find the renderer already
    // hidden and note it as not shown, and the first would show it again while the second still
    // reads faces.
    if (!Varel::DebugMode::IsDebug() || capturing_) return;
    if (resolution < 1) {
        Logger::LogError("CubemapProbe: resolution " + std::to_string(resolution) + " makes no faces");
        return;
    }
    StartCoroutine(Capture());
}

engine::Routine CubemapProbe::Capture() {
    capturing_ = true;
    // Held by handle, as the camera is below, because the coroutine waits across frames and either
    // object may be destroyed in between.
    const engine::Handle<engine::MeshRenderer> own(gameObject()->GetComponent<engine::MeshRenderer>());
    const bool wasShown = own && own->Enabled();
    if (own) own->SetEnabled(false);

    std::vector<engine::Camera*> cameras;
    engine::Camera::AllCameras(cameras);
    // The search starts at 0, so the new camera's depth is at least 1 and above that of each
    // camera listed: depths -1 and 2 give 3. The list is taken before the new camera exists.
    float depth = 0.0f;
    for (const engine::Camera* c : cameras) depth = std::max(depth, c->depth);
    engine::GameObject* camObject = gameObject()->world().CreateGameObject("CubemapCamera");
    camObject->transform()->SetPosition(transform()->Position());
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = 90.0f;
    cam->depth = depth + 1.0f;
    const engine::Handle<engine::GameObject> camHandle(camObject);

    const ScreenReader read = readScreen ? readScreen : ScreenReader(&engine::Screenshot::Read);
    const std::string name = SanitisedName(gameObject()->Name());
    std::vector<uint8_t> screen;
    for (size_t f = 0; f < kFaces.size(); ++f) {
        if (engine::GameObject* c = camHandle.Get()) c->transform()->SetEulerAngles(kFaces[f].euler);
        // The window's picture of a frame is readable once it is presented: the frame after.
        co_await engine::NextFrame();
        co_await engine::WaitForEndOfFrame();
        int w = 0, h = 0;
        if (!read(screen, w, h) || w <= 0 || h <= 0) {
            Logger::LogError("CubemapProbe: no picture of the screen to read; the capture stops");
            // Leaves the loop instead of the coroutine, since the lines after it must still remove
            // the camera, restore the renderer and clear capturing_. Faces already taken are kept.
            break;
        }
        auto face = std::make_shared<engine::Texture>(name + "_" + kFaces[f].name, resolution, resolution);
        std::vector<uint8_t> pixels = Flip(Resize(screen, w, h, resolution, resolution), resolution, resolution);
        // Colour without alpha.
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        face->SetPixels32(std::move(pixels));
        // The face is kept before the file is written, and the result of the write is not looked
        // at, so a failed write neither loses the texture nor stops the remaining faces.
        faces_[f] = face;
        SaveTextureToFile(*face, name + "_" + kFaces[f].name + ".png");
    }
    if (engine::GameObject* c = camHandle.Get()) engine::Destroy(c);
    // Only a renderer that was on before the capture is switched on again; one hidden beforehand
    // stays hidden.
    if (engine::MeshRenderer* r = own.Get(); r != nullptr && wasShown) r->SetEnabled(true);
    capturing_ = false;
}

}  // namespace tilehop
