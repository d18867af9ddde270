#pragma once
// A particle system, headless: it keeps its playing state and counts what was asked of it.
//   Play()  starts playing (counted; a system with playOnAwake also plays, and counts, each
//           time its object becomes active);
//   Stop()  stops emitting (counted);
//   Emit(n) emits n particles at once (EmitTotal sums them, also while not playing).
// A system that does not loop stops by itself `duration` seconds of game time after Play.
// Deactivating the object stops it without counting a Stop and clears its particles.
//
// Live particles are counted, not drawn: each particle of Emit lives `startLifetime` seconds
// of game time; at most `maxParticles` live at once (more are not emitted). ParticleCount()
// is the number alive; expired particles leave in the frame update.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;
    bool prewarm = false;
    float startLifetime = 5.0f;
    int maxParticles = 1000;

    void Play();
    void Stop();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(deaths_.size()); }
    // Removes every live particle.
    void Clear() { deaths_.clear(); }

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
    void Update() override;

  private:
    void Spawn(int count);

    std::vector<double> deaths_;  // game time at which each live particle expires
    bool playing_ = false;
    float playTime_ = 0.0f;
    int playCount_ = 0;
    int stopCount_ = 0;
    int emitCalls_ = 0;
    int64_t emitTotal_ = 0;
};

}  // namespace engine
