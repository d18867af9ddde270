// The deforming body program: the matrix moves the top and keeps the foot, the swell widens the
// middle, and lit bodies get a highlight the plain lit shader has not.
#if TILEHOP_HAS_WINDOW
#include "WindowFixture.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Light.h"
#include "engine/sdl/GlRenderer.h"

using namespace windowtest;

namespace {

constexpr const char* kBody = "Tarsk/Blob_Matrix";

bool Covered(const Rgb& c) { return c.r > 150 && c.g < 80 && c.b < 80; }

void SetDeformation(Material& m, const Vector3& translate, const Vector3& scale, float disort) {
    const Matrix4x4 trs = Matrix4x4::TRS(translate, Quaternion::Identity(), scale);
    for (int c = 0; c < 4; ++c) m.SetVector("_trs_c" + std::to_string(c), trs.GetColumn(c));
    m.SetVector("_Bottom", Vector4{-0.5f, 1.0f, 0.0f, 0.0f});  // the unit sphere's foot and height
    m.SetFloat("_disort", disort);
}

}  // namespace

TEST_F(WindowTest, BodyShaderMovesTheTopByItsMatrixKeepsTheFootAndSwellsTheMiddle) {
    struct Case {
        const char* name;
        Vector3 scale;
        float disort;
        Vector3 probe;
        bool covered;
    };
    const Case cases[] = {
        {"at rest the top is at 0.5", {1, 1, 1}, 0, {0, 0.45f, 0}, true},
        {"at rest nothing above it", {1, 1, 1}, 0, {0, 0.7f, 0}, false},
        {"stretched twice: the top reaches 1", {1, 2, 1}, 0, {0, 0.85f, 0}, true},
        {"stretched: the foot stays", {1, 2, 1}, 0, {0, -0.65f, 0}, false},
        {"squashed to half: the top comes down", {1, 0.5f, 1}, 0, {0, 0.4f, 0}, false},
        {"at rest the side is at 0.5", {1, 1, 1}, 0, {0.65f, 0, 0}, false},
        {"swollen: the middle widens", {1, 1, 1}, 0.6f, {0.65f, 0, 0}, true},
        {"swollen: the foot does not", {1, 1, 1}, 0.6f, {0.3f, -0.49f, 0}, false},
    };
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 1, 1});
    GameObject* body = AddMesh(PrimitiveMeshes::Sphere(), Color{1, 0, 0, 1}, {0, 0, 0}, {1, 1, 1}, kBody);
    Material& m = *body->GetComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(GlRenderer::KindOf(m), GlRenderer::ShaderKind::Body);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDeformation(m, {0, 0, 0}, c.scale, c.disort);
        Frame();
        const Rgb got = PixelAt(*cam, c.probe);
        EXPECT_EQ(Covered(got), c.covered) << ToString(got);
    }
}

TEST_F(WindowTest, BodyShaderWithoutDeformationValuesDrawsTheRestShapeAndLitGetsAHighlight) {
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 0, 1});
    GameObject* body = AddMesh(PrimitiveMeshes::Sphere(), Color{0.5f, 0.1f, 0.1f, 1}, {-0.8f, 0, 0}, {1, 1, 1}, kBody);
    AddMesh(PrimitiveMeshes::Sphere(), Color{0.5f, 0.1f, 0.1f, 1}, {0.8f, 0, 0}, {1, 1, 1}, "Lit");
    // Unlit without a light: exactly the colour, at the rest shape (no matrix set yet).
    Frame();
    EXPECT_TRUE(Near(PixelAt(*cam, {-0.8f, 0.4f, -0.2f}), {128, 26, 26}))
        << ToString(PixelAt(*cam, {-0.8f, 0.4f, -0.2f}));
    EXPECT_TRUE(Near(PixelAt(*cam, {-0.8f, 0.7f, 0}), {0, 0, 0}));

    GameObject* sun = world_->CreateGameObject("Sun");
    sun->AddComponent<Light>()->intensity = 0.6f;
    sun->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
    SetDeformation(*body->GetComponent<MeshRenderer>()->SharedMaterial(), {0, 0, 0}, {1, 1, 1}, 0);
    Frame();
    // The light comes from the camera: the body's centre is whitened by the highlight, the
    // lit shader's keeps its hue.
    const Rgb bodyCentre = PixelAt(*cam, {-0.8f, 0, -0.5f});
    const Rgb litCentre = PixelAt(*cam, {0.8f, 0, -0.5f});
    EXPECT_GT(bodyCentre.g, litCentre.g + 40) << ToString(bodyCentre) << " " << ToString(litCentre);
    EXPECT_GE(bodyCentre.r, litCentre.r - 3);
    // The shadow-free side is softly lit rather than black: wrapped light and the rim.
    const Rgb edge = PixelAt(*cam, {-0.8f - 0.47f, 0, 0});
    EXPECT_GT(edge.r, 40) << ToString(edge);
}
#endif
