#pragma once
// A developer tool: captures the scene around its object as six cube faces, when it starts
// and whenever R goes down, in debug mode only (elsewhere it does nothing).
//
// A capture makes "CubemapCamera" (90° field of view, after every other camera) at the probe,
// hides the probe's own renderer, and for each face (PositiveY, PositiveX, PositiveZ,
// NegativeY, NegativeX, NegativeZ) turns the camera, waits for the end of the frame, reads
// the screen, resizes it to `resolution` × `resolution` (bilinear) and mirrors it
// vertically. Each face is kept (Faces()) and written as a PNG file
// "<data folder>/CubemapProbe/<object name>_<face>.png"; the object's name is sanitised to
// letters, digits, '-', '_' and ' ' (anything else becomes '_'), so a name never leaves the
// folder. Then the camera goes and the renderer shows again. Without a picture to read (no
// window) the capture logs and stops.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture;
}

namespace tilehop {

class CubemapProbe : public engine::Component {
    ENGINE_COMPONENT(CubemapProbe)
  public:
    int resolution = 256;

    struct Face {
        const char* name;
        engine::Vector3 euler;
    };
    static constexpr std::array<Face, 6> kFaces{{{"PositiveY", {-90, 0, 0}},
                                                 {"PositiveX", {0, 90, 0}},
                                                 {"PositiveZ", {0, 0, 0}},
                                                 {"NegativeY", {90, 0, 0}},
                                                 {"NegativeX", {0, -90, 0}},
                                                 {"NegativeZ", {0, 180, 0}}}};
    static constexpr const char* kFolder = "CubemapProbe";

    // Reads the screen: RGBA rows bottom up. The window's last frame by default.
    using ScreenReader = std::function<bool(std::vector<uint8_t>&, int&, int&)>;
    ScreenReader readScreen;

    // Bilinear resize of RGBA pixels: pixel (j, i) samples the source at (j / width, i /
    // height) of its size.
    static std::vector<uint8_t> Resize(const std::vector<uint8_t>& rgba, int width, int height, int toWidth,
                                       int toHeight);
    // Row i takes row height − 1 − i.
    static std::vector<uint8_t> Flip(const std::vector<uint8_t>& rgba, int width, int height);
    static std::string SanitisedName(std::string_view name);
    // Writes the texture's pixels as "<data folder>/CubemapProbe/<fileName>"; false (logged)
    // when it cannot.
    static bool SaveTextureToFile(const engine::Texture& texture, const std::string& fileName);

    void CaptureScreen();
    bool Capturing() const { return capturing_; }
    const std::array<std::shared_ptr<engine::Texture>, 6>& Faces() const { return faces_; }
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine Capture();

    std::array<std::shared_ptr<engine::Texture>, 6> faces_{};
    bool capturing_ = false;
};

}  // namespace tilehop
