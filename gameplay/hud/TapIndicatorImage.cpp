/*
 * Plays a ripple by writing random rings into a quad's texture coordinates and moving a time value
 * on its material. Awake settles which material carries the colour and the time. PlayAnim sets the
 * colour and goes on to Show, which rewrites the rings and starts RunTime to advance the time
 * frame by frame. The running flag and the routine handle tie Show and RunTime together, so a new
 * ripple stops the one before it.
 */
#include "gameplay/hud/TapIndicatorImage.h"

#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace tilehop {

TapIndicatorImage* TapIndicatorImage::Instance() {
    if (TapIndicatorImage* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    // A search that finds nothing leaves the slot null, so the next call searches again.
    TapIndicatorImage* found = engine::World::Current().FindObjectOfType<TapIndicatorImage>(true);
    instance = found;
    return found;
}

void TapIndicatorImage::Reflect(engine::FieldVisitor& v) {
    v.Field("radiusRangeMin", radiusRangeMin);
    v.Field("radiusRangeMax", radiusRangeMax);
    v.Field("offsetRange", offsetRange);
}

void TapIndicatorImage::Awake() {
    // An instance already stored keeps the slot, and OnDestroy empties it only for the instance
    // that holds it.
    if (instance.Get() == nullptr) instance = this;
    idMyTime = engine::Shader::PropertyToID("_MyTime");
    idColor = engine::Shader::PropertyToID("_Color");
    filter = gameObject()->GetComponent<engine::MeshFilter>();
    // In a canvas the mesh is drawn by the interface's mesh graphic; elsewhere by a renderer.
    engine::MeshRenderer* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    engine::Graphic* graphic = gameObject()->GetComponent<engine::Graphic>();
    // The renderer's material wins when both components have one.
    if (renderer != nullptr) mat = renderer->SharedMaterial();
    if (!mat && graphic != nullptr) mat = graphic->material.shared();
    if (!mat && (renderer != nullptr || graphic != nullptr)) {
        // Without a material asset the indicator keeps its colour and time on one of its own.
        mat = std::make_shared<engine::Material>(kRippleShader);
        if (renderer != nullptr) renderer->SetSharedMaterial(mat);
        if (graphic != nullptr) graphic->material = mat;
    }
    for (auto& ring : data) ring.reserve(4);
}

void TapIndicatorImage::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    // Colour and time were written to a shared material that others may still hold, so they are
    // put back.
    if (mat) {
        mat->SetColor(idColor, engine::Color::White());
        mat->SetFloat(idMyTime, 0.0f);
    }
}

float TapIndicatorImage::MyTime() const { return mat ? mat->GetFloat(idMyTime) : 0.0f; }

void TapIndicatorImage::PlayAnim(bool v) {
    if (mat) mat->SetColor(idColor, v ? engine::Color::Green() : engine::Color::Red());
    Show();
}

void TapIndicatorImage::Show() {
    if (running) StopCoroutine(c);
    running = false;
    if (mat) mat->SetFloat(idMyTime, 0.0f);
    engine::MeshFilter* meshFilter = filter.Get();
    engine::Mesh* mesh = meshFilter != nullptr ? meshFilter->mesh() : nullptr;
    for (int channel = 1; channel <= 3; ++channel) {
        std::vector<engine::Vector3>& ring = data[channel - 1];
        ring.clear();
        const float x = engine::Random::Range(-offsetRange, offsetRange);
        const float y = engine::Random::Range(-offsetRange, offsetRange);
        const float radius = engine::Random::Range(radiusRangeMin, radiusRangeMax);
        // All four corners get the same value, so interpolation across the quad leaves it constant
        // and every pixel reads the same ring.
        for (int vertex = 0; vertex < 4; ++vertex) ring.emplace_back(x, y, radius);
        // A ring has four entries, so a mesh with another vertex count keeps its own coordinates.
        if (mesh != nullptr && mesh->VertexCount() == 4) mesh->SetUVs(channel, ring);
    }
    // The edited copy stays the filter's mesh (the graphic or renderer draws what it holds).
    if (meshFilter != nullptr && mesh != nullptr) meshFilter->SetMesh(meshFilter->SharedMesh());
    running = true;
    c = StartCoroutine(RunTime());
}

engine::Routine TapIndicatorImage::RunTime() {
    float t = 0.0f;
    // The time written stays below 1: with frames of 0.25 s it takes 0, 0.25, 0.5 and 0.75, and
    // the material then keeps 0.75 until the next Show or OnDestroy.
    while (t < 1.0f) {
        if (mat) mat->SetFloat(idMyTime, t);
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    running = false;
}

}  // namespace tilehop
