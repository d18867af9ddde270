#pragma once
// A developer's tool that captures the scene around a point as six cube faces, in debug mode
// only (Varel::DebugMode; otherwise it does nothing). When it starts and whenever R goes down,
// it hides its own renderer, puts a camera "CubemapCamera" (90 degrees, drawn after every other
// camera) at its position and, for each face in the order PositiveY, PositiveX, PositiveZ,
// NegativeY, NegativeX, NegativeZ, turns the camera, waits for the end of the frame, reads the
// picture, resizes it bilinearly to `resolution` square, mirrors it vertically and keeps and
// saves it as "<name>_<face>.png". Then the camera goes and the renderer shows again.
//
// The files go to a folder of their own, "CubemapProbe" in the persistent data folder, and the
// object's name is reduced to letters, digits, '-' and '_' (anything else becomes '_'), so no
// name writes outside it. Without a picture to read (headless) the capture stops, logged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class CubemapProbe : public engine::Component {
    ENGINE_COMPONENT(CubemapProbe)

  public:
    static constexpr const char* kOutputFolder = "CubemapProbe";
    static constexpr int32_t kMaxResolution = 4096;

    // The edge of each face in pixels (1 to 4096).
    int32_t resolution = 256;

    struct Face {
        const char* name;
        engine::Vector3 euler;
    };
    static const std::array<Face, 6>& Faces();

    // The faces of the last capture as RGBA8 rows, resolution x resolution each.
    const std::array<std::vector<uint8_t>, 6>& FacePixels() const { return faces_; }
    int FacesCaptured() const { return captured_; }
    bool Capturing() const { return capturing_; }

    // rgba (width x height) sampled bilinearly into size x size: pixel (j, i) at (j / size,
    // i / size) of the source.
    static std::vector<uint8_t> Resize(const std::vector<uint8_t>& rgba, int width, int height, int size);
    // Row i takes row height - 1 - i.
    static void Flip(std::vector<uint8_t>& rgba, int width, int height);
    static std::string SafeName(std::string_view name);
    std::string FacePath(const Face& face) const;

    void Reflect(engine::FieldVisitor& v) override { v.Field("resolution", resolution); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void BeginCapture();
    engine::Routine CaptureScreen();

    std::array<std::vector<uint8_t>, 6> faces_;
    std::vector<uint8_t> screen_;
    int captured_ = 0;
    bool capturing_ = false;
};

}  // namespace tilehop
