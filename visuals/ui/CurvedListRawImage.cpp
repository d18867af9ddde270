/*
 * Draws a camera into the render target that a raw image shows, then softens that picture and
 * writes it back into the same target. Render drives one frame and hands the target to Blur, which
 * keeps three work targets between calls. The blur material is shared state: its direction and
 * texture slots are set just before the blit that reads them, so the order of those pairs matters.
 */
#include "visuals/ui/CurvedListRawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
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

// Rounds to the nearest pixel and never returns less than 1: a side of 512 at 0.2 is 102.4 and
// gives 102, while a side of 2 is 0.4 and gives 1.
int CurvedListRawImage::BlurSize(int side, float rate) {
    const float scaled = static_cast<float>(side) * rate;
    if (!(scaled >= 1.0f)) return 1;  // also NaN
    return static_cast<int>(std::lround(scaled));
}

void CurvedListRawImage::Render(engine::RawImage* destination) {
    if (destination == nullptr) return;
    // The cast yields null both for an empty texture and for one of another type, and the method
    // leaves before the active target has been touched.
    const std::shared_ptr<engine::RenderTexture> source =
        std::dynamic_pointer_cast<engine::RenderTexture>(destination->texture.shared());
    if (!source) return;
    const std::shared_ptr<engine::Texture> previous = engine::Graphics::ActiveRenderTarget();
    if (engine::Camera* camera = cam.Get()) {
        engine::Graphics::SetRenderTarget(camera->TargetTexture());
        engine::Graphics::Clear(true, true, clearColor, 1.0f);
        camera->Render();
    }
    if (needToBlur) Blur(source);
    destination->texture = source;
    engine::Graphics::SetRenderTarget(previous);
}

void CurvedListRawImage::Blur(const std::shared_ptr<engine::RenderTexture>& source) {
    const std::shared_ptr<engine::Material>& mat = material.shared();
    if (!mat) {
        if (!warnedNoMaterial_) {
            engine::Log::Warning("CurvedListRawImage: no blur material on '" + gameObject()->Name() +
                                 "', the list is shown unblurred");
            warnedNoMaterial_ = true;
        }
        return;
    }
    // Sizes are taken from the first source blurred and then kept, so a later change of
    // downSampleRate has no effect while these targets exist. A 1000 x 500 source at 0.2 gets a
    // 1000 x 500 temp_ and two 200 x 100 targets.
    if (!temp_) {
        const int w = source->Width(), h = source->Height();
        const int kw = BlurSize(w, downSampleRate), kh = BlurSize(h, downSampleRate);
        temp_ = std::make_shared<engine::RenderTexture>(w, h, source->Depth(), source->Format());
        kis1_ = std::make_shared<engine::RenderTexture>(kw, kh, source->Depth(), source->Format());
        kis2_ = std::make_shared<engine::RenderTexture>(kw, kh, source->Depth(), source->Format());
        temp_->SetName("CurvedList temp");
        kis1_->SetName("CurvedList kis1");
        kis2_->SetName("CurvedList kis2");
    }
    temp_->DiscardContents();
    engine::Graphics::Blit(source, temp_, mat, 1);
    // The source can be dropped here because its picture now lives in temp_, from which the last
    // blit rebuilds it.
    source->DiscardContents();
    kis1_->DiscardContents();
    engine::Graphics::Blit(temp_, kis1_);
    // Each round goes out to kis2_ and back, so the result is in kis1_ for any iteration count,
    // zero included.
    for (int i = 0; i < blurIterations; ++i) {
        mat->SetVector(idDir_, {1.0f, 0.0f, 0.0f, 0.0f});
        engine::Graphics::Blit(kis1_, kis2_, mat, 0);
        kis1_->DiscardContents();
        mat->SetVector(idDir_, {0.0f, 1.0f, 0.0f, 0.0f});
        engine::Graphics::Blit(kis2_, kis1_, mat, 0);
        kis2_->DiscardContents();
    }
    mat->SetTexture(idBlurred_, kis1_);
    engine::Graphics::Blit(temp_, source, mat, 2);
}

void CurvedListRawImage::OnDestroy() {
    // Walks over pointers to the members, so that reset() empties the members themselves and not
    // copies.
    for (std::shared_ptr<engine::RenderTexture>* t : {&temp_, &kis1_, &kis2_}) {
        if (*t) (*t)->Release();
        t->reset();
    }
}

}  // namespace tilehop
