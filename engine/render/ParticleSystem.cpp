/*
 * Keeps particles in world space, moves them once a frame and turns them into one mesh of squares
 * whenever a camera draws them. Spawn is the one place where particles are born: Emit calls it
 * directly, Update calls it with what the rate owes. Both can run in the same frame, and both stop
 * at maxParticles. DrawFor changes no particle, so it can run for several cameras between two
 * updates.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("loop", loop);
    v.Field("duration", duration);
    v.Field("prewarm", prewarm);
    v.Field("startLifetime", startLifetime);
    v.Field("maxParticles", maxParticles);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("shapeRadius", shapeRadius);
    v.Field("rateOverTime", rateOverTime);
    v.Field("material", material);
}

// Restarts the clock and drops the owed fraction, but leaves live particles alone. A call while
// already playing restarts and counts too.
void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    ++playCount_;
}

// Live particles fly on until they expire, because Update moves them before it looks at playing_.
void ParticleSystem::Stop() {
    playing_ = false;
    ++stopCount_;
}

// Counts the request before Spawn applies the limit: with 990 of 1000 alive, Emit(50) adds 50 to
// the total but only 10 particles.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    ++emitCalls_;
    emitTotal_ += count;
    Spawn(count);
}

// The origin and the time of death are read once, so a batch expires together and does not follow
// the object when it moves later.
void ParticleSystem::Spawn(int count) {
    const double death = Time::TimeAsDouble() + static_cast<double>(startLifetime);
    const Vector3 origin = transform()->Position();
    if (particles_.capacity() == 0 && maxParticles > 0)
        particles_.reserve(static_cast<size_t>(std::min(maxParticles, 256)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const Vector3 offset = shapeRadius > 0.0f ? InsideUnitSphere() * shapeRadius : Vector3::Zero();
        Vector3 direction = InsideUnitSphere();
        // A vector this short has no reliable direction to normalise, so the particle goes
        // straight up.
        direction = direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vector3::Up();
        particles_.push_back({death, origin + offset, direction * startSpeed});
    }
}

// The particles' own generator (xorshift), so that emitting never moves the game's random
// sequence.
float ParticleSystem::NextUnit() {
    // The state must never be zero, since xorshift would then return zero for ever. A nonzero
    // state cannot reach zero through these steps.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Draws points in the enclosing cube until one falls inside the sphere, which about half do. The
// limit of 16 tries bounds the work; after it the centre is returned.
Vector3 ParticleSystem::InsideUnitSphere() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Vector3 p{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
    return Vector3::Zero();
}

void ParticleSystem::OnEnable() {
    ActiveList<ParticleSystem>::Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDestroy() { ActiveList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnDisable() {
    ActiveList<ParticleSystem>::Remove(this);
    playing_ = false;
    particles_.clear();
}

// Expired particles leave first and new ones are added after the move, so a particle is first
// drawn where it was born.
void ParticleSystem::Update() {
    const double now = Time::TimeAsDouble();
    const float dt = Time::DeltaTime();
    std::erase_if(particles_, [now](const Particle& p) { return p.death <= now; });
    for (Particle& p : particles_) p.position += p.velocity * dt;
    if (!playing_) return;
    if (rateOverTime > 0.0f) {
        // A rate of 30 with dt = 0.05 owes 1.5: one particle is spawned and 0.5 carried over, so
        // the next such frame spawns two. What Spawn drops at the limit is not owed again.
        emitDebt_ += rateOverTime * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Spawn(due);
    }
    if (loop) return;
    playTime_ += dt;
    if (playTime_ >= duration) playing_ = false;
}

void ParticleSystem::DrawFor(Camera& camera, RenderWorld& frame) {
    if (!IsActiveAndEnabled() || particles_.empty() || !camera.SeesLayer(gameObject()->Layer())) return;
    const Transform* eye = camera.transform();
    const Vector3 right = eye->Right() * (0.5f * startSize);
    const Vector3 up = eye->Up() * (0.5f * startSize);
    vertices_.clear();
    uvs_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        vertices_.push_back(p.position - right - up);
        vertices_.push_back(p.position + right - up);
        vertices_.push_back(p.position + right + up);
        vertices_.push_back(p.position - right + up);
        uvs_.push_back({0, 0});
        uvs_.push_back({1, 0});
        uvs_.push_back({1, 1});
        uvs_.push_back({0, 1});
        // Both triangles run clockwise as the camera sees them: 0-2-1 and 0-3-2.
        for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) indices_.push_back(base + k);
    }
    if (!mesh_) mesh_ = std::make_shared<Mesh>("ParticleSprites");
    mesh_->Clear(true);
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, std::span<const Vector2>(uvs_));
    mesh_->SetTriangles(std::span<const uint32_t>(indices_));
    const Material* source = material.get();
    // The tint goes into a private copy, so the shared asset keeps its own colour. The copy is
    // made again when the material reference points elsewhere.
    if (!drawMaterial_ || drawSource_ != source) {
        drawMaterial_ = source ? std::make_shared<Material>(*source) : std::make_shared<Material>(kDefaultShader);
        drawSource_ = source;
    }
    // The material's own "_Color" (white without one) tinted by the particles' colour.
    const Color base = source && source->HasProperty("_Color") ? source->GetColor("_Color") : Color::White();
    drawMaterial_->SetColor(
        {base.r * startColor.r, base.g * startColor.g, base.b * startColor.b, base.a * startColor.a});
    frame.DrawMeshNow(mesh_, Matrix4x4::Identity(), drawMaterial_, 0);
}

// Looks at the object and then its direct children in order; deeper descendants are not searched.
ParticleSystem* ParticleSystem::FindOn(GameObject* object) {
    if (!object) return nullptr;
    if (auto* ps = object->GetComponent<ParticleSystem>()) return ps;
    Transform* t = object->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        if (auto* ps = t->GetChild(i)->gameObject()->GetComponent<ParticleSystem>()) return ps;
    }
    return nullptr;
}

}  // namespace engine
