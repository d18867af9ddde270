#pragma once
// A particle system: it keeps its playing state, counts what was asked of it and draws its
// live particles.
//   Play()  starts playing (counted; a system with playOnAwake also plays, and counts, each
//           time its object becomes active);
//   Stop()  stops emitting (counted);
//   Emit(n) emits n particles at once (EmitTotal sums them, also while not playing).
// A system that does not loop stops by itself `duration` seconds of game time after Play.
// Deactivating the object stops it without counting a Stop and clears its particles.
//
// Each emitted particle lives `startLifetime` seconds of game time; at most `maxParticles`
// live at once (more are not emitted). ParticleCount() is the number alive; expired particles
// leave in the frame update. A particle starts at the object's position (plus a random point
// inside a sphere of `shapeRadius`), flies off in a random direction at `startSpeed` units per
// second and is drawn as a camera-facing square of `startSize`, with `material` (none: an
// additive one) whose "_Color" is tinted by `startColor`, by each camera that sees the object's layer, after
// the camera's renderers. While playing, `rateOverTime` particles per second are emitted.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ActiveList.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class RenderWorld;

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;
    bool prewarm = false;
    float startLifetime = 5.0f;
    int maxParticles = 1000;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float shapeRadius = 0.0f;
    float rateOverTime = 0.0f;
    AssetRef<Material> material;
    static constexpr const char* kDefaultShader = "Particles/Additive";

    void Play();
    void Stop();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    // World position of live particle i (0 .. ParticleCount() - 1).
    Vector3 ParticlePosition(int i) const { return particles_[static_cast<size_t>(i)].position; }
    // The squares last built (null before the first draw).
    const Mesh* SpriteMesh() const { return mesh_.get(); }

    // Adds the camera-facing squares of the live particles to the frame (the render collector
    // calls it for the cameras that see the object's layer).
    void DrawFor(Camera& camera, RenderWorld& frame);

    int PlayCount() const { return playCount_; }
    int StopCount() const { return stopCount_; }
    int EmitCalls() const { return emitCalls_; }
    int64_t EmitTotal() const { return emitTotal_; }
    void ResetCounters() {
        playCount_ = stopCount_ = emitCalls_ = 0;
        emitTotal_ = 0;
    }

    // The system on the object, else on its first child that has one (inactive included).
    static ParticleSystem* FindOn(GameObject* object);

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    friend class ActiveList<ParticleSystem>;
    int activeListIndex_ = -1;
    void Spawn(int count);
    float NextUnit();
    Vector3 InsideUnitSphere();

    struct Particle {
        double death;  // game time at which it expires
        Vector3 position;
        Vector3 velocity;
    };
    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;  // fraction of a particle owed by rateOverTime
    uint32_t rng_ = 0x9e3779b9u;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> drawMaterial_;
    const Material* drawSource_ = nullptr;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    int playCount_ = 0;
    int stopCount_ = 0;
    int emitCalls_ = 0;
    int64_t emitTotal_ = 0;
};

}  // namespace engine
