/*
 * Awake collects the body materials that use the shader and sets their fixed values; Update then
 * writes the changing deformation to that list, and does nothing while it is empty.
 */
#include "characters/model/BlobMatrialController.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace tilehop {

void BlobMatrialController::Awake() {
    blobMatrix = engine::Shader::Find(kShader);
    for (int c = 0; c < 4; ++c) trsColumns[c] = engine::Shader::PropertyToID("_trs_c" + std::to_string(c));
    bottomId = engine::Shader::PropertyToID("_Bottom");
    disortId = engine::Shader::PropertyToID("_disort");

    engine::Vector4 bottom{};
    if (engine::MeshFilter* f = mesh.Get(); f != nullptr && f->SharedMesh()) {
        const engine::Bounds& b = f->SharedMesh()->GetBounds();
        // A mesh spanning y from -0.5 to 1.5 gives (-0.5, 2, 0, 0); without a mesh the vector
        // stays zero.
        bottom = {b.Min().y, b.Max().y - b.Min().y, 0.0f, 0.0f};
    }
    if (!blobRender) blobRender = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::MeshRenderer* r = blobRender.Get();
    if (r == nullptr) return;
    blobMaterials.clear();
    for (size_t i = 0; i < r->MaterialCount(); ++i) {
        const auto& shared = r->SharedMaterialAt(i);
        // Tests the shared material first, so an instance is requested only for slots with the
        // body shader.
        if (!shared || shared->GetShader() != blobMatrix) continue;
        engine::Material* m = r->MaterialAt(i);
        m->SetVector(bottomId, bottom);
        blobMaterials.push_back(m);
    }
    if (blobMaterials.empty()) Logger::LogWarning(kNoMaterial);
}

void BlobMatrialController::Update() {
    if (blobMaterials.empty()) return;
    // With no rotation, the first three columns carry the scale on the diagonal and the fourth
    // carries the translation.
    const engine::Matrix4x4 trs = engine::Matrix4x4::TRS(translate, engine::Quaternion::Identity(), scale);
    for (engine::Material* m : blobMaterials) {
        for (int c = 0; c < 4; ++c) m->SetVector(trsColumns[c], trs.GetColumn(c));
        m->SetFloat(disortId, disort);
    }
}

}  // namespace tilehop
