#include "visuals/ui/CurvedListRawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

CurvedListRawImage::CurvedListRawImage()
    : idBlurred_(engine::Shader::PropertyToID("_Blurred")), idDir_(engine::Shader::PropertyToID("_Dir")) {}

void CurvedListRawImage::Reflect(engine::FieldVisitor& v) {
    v.Field("material", material);
    v.Field("clearColor", clearColor);
    v.Field("needToBlur", needToBlur);
    v.Field("cam", cam);
    v.Field("blurIterations", blurIterations);
    v.Field("downSampleRate", downSampleRate);
}

void CurvedListRawImage::Awake() {
    if (!cam) cam = gameObject()->GetComponent<engine::Camera>();
}

int CurvedListRawImage::BlurSize(int side, float rate) {
    const float scaled = static_cast<float>(side) * rate;
    if (!(scaled >= 1.0f)) return 1;  // also NaN
    return static_cast<int>(std::lround(scaled));
}

void CurvedListRawImage::Render(engine::RawImage* destination) {
    if (destination == nullptr) return;
    const std::shared_ptr<engine::Texture>& shown = destination->texture.shared();
    if (!shown || !shown->isRenderTarget) return;
    const std::shared_ptr<engine::Texture> source = shown;
    engine::Camera* camera = cam.Get();
    const std::shared_ptr<engine::Texture> previous = targets_.Active();
    if (camera != nullptr) {
        targets_.SetActive(camera->TargetTexture());
        targets_.Clear(clearColor, 1.0f);
        targets_.Render(*camera);
    }
    if (needToBlur) Blur(source);
    destination->texture = source;
    targets_.SetActive(previous);
}

void CurvedListRawImage::Blur(const std::shared_ptr<engine::Texture>& source) {
    engine::Material* mat = material.get();
    if (mat == nullptr) {
        if (!warnedNoMaterial_) {
            engine::Log::Warning("CurvedListRawImage: no blur material on '" + gameObject()->Name() +
                                 "', the list is shown unblurred");
            warnedNoMaterial_ = true;
        }
        return;
    }
    if (!temp_) {
        const int w = source->Width(), h = source->Height();
        temp_ = targets_.Create("CurvedList temp", w, h, source->depthBits);
        kis1_ = targets_.Create("CurvedList kis1", BlurSize(w, downSampleRate), BlurSize(h, downSampleRate),
                                source->depthBits);
        kis2_ = targets_.Create("CurvedList kis2", BlurSize(w, downSampleRate), BlurSize(h, downSampleRate),
                                source->depthBits);
    }
    targets_.Discard(temp_);
    targets_.Blit(source, temp_, mat, 1);
    targets_.Discard(source);
    targets_.Discard(kis1_);
    targets_.Blit(temp_, kis1_, nullptr, -1);
    for (int i = 0; i < blurIterations; ++i) {
        mat->SetVector(idDir_, {1.0f, 0.0f, 0.0f, 0.0f});
        targets_.Blit(kis1_, kis2_, mat, 0);
        targets_.Discard(kis1_);
        mat->SetVector(idDir_, {0.0f, 1.0f, 0.0f, 0.0f});
        targets_.Blit(kis2_, kis1_, mat, 0);
        targets_.Discard(kis2_);
    }
    mat->SetTexture(idBlurred_, kis1_);
    targets_.Blit(temp_, source, mat, 2);
}

void CurvedListRawImage::OnDestroy() {
    for (std::shared_ptr<engine::Texture>* t : {&temp_, &kis1_, &kis2_}) {
        if (*t) targets_.Release(*t);
        t->reset();
    }
}

}  // namespace tilehop
