#include "engine/render/ParticleSystem.h"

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
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    ++stopCount_;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    ++emitCalls_;
    emitTotal_ += count;
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    const double death = Time::TimeAsDouble() + static_cast<double>(startLifetime);
    for (int i = 0; i < count && static_cast<int>(deaths_.size()) < maxParticles; ++i) deaths_.push_back(death);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    deaths_.clear();
}

void ParticleSystem::Update() {
    const double now = Time::TimeAsDouble();
    std::erase_if(deaths_, [now](double death) { return death <= now; });
    if (!playing_ || loop) return;
    playTime_ += Time::DeltaTime();
    if (playTime_ >= duration) playing_ = false;
}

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
