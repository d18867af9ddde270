#pragma once
// Feeds the character body's shader ("Tarsk/Blob_Matrix"): once, the body mesh's bottom and
// height ("_Bottom" = (min y, height, 0, 0) of its local bounds); every frame, the body's
// deformation matrix translation x scale and its distortion ("_disort").
//
// Materials hold vectors, not matrices: the matrix goes to the four column vectors "_trs_c0" to
// "_trs_c3" (the window's body shader reads them as one mat4 "_trs").
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class BlobMatrialController : public engine::Component {
    ENGINE_COMPONENT(BlobMatrialController)

  public:
    static constexpr const char* kShader = "Tarsk/Blob_Matrix";
    static constexpr const char* kNoMaterial = "Nincs olyan material amin a megfelelő shader van!";

    engine::Handle<engine::MeshFilter> mesh;  // the body mesh
    engine::Vector3 translate;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    float disort = 0.0f;
    engine::Handle<engine::MeshRenderer> blobRender;  // the body's renderer

    // The renderer's material instances that use the body shader.
    const std::vector<engine::Material*>& BlobMaterials() const { return blobMaterials; }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("mesh", mesh);
        v.Field("translate", translate);
        v.Field("scale", scale);
        v.Field("disort", disort);
        v.Field("blobRender", blobRender);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    int trsColumns[4] = {0, 0, 0, 0};
    int bottomId = 0;
    int disortId = 0;
    const engine::Shader* blobMatrix = nullptr;
    std::vector<engine::Material*> blobMaterials;
};

}  // namespace tilehop
