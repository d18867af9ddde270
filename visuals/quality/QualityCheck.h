#pragma once
// The base of the per-object quality switches. When it starts, a subclass prepares (finds what
// it switches), then the base takes QualityManager::Instance(): with none it warns
// "QualityManager is null!" and the object keeps its own state for good; otherwise it adds its
// handler to the manager's onQualityChanged and applies the current record. The handler
// ignores the announced record and applies the manager's current one (the stored choice).
// A destroyed switch removes its handler from the manager it registered with.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "visuals/quality/QualitySettingsData.h"

namespace tilehop {

class QualityManager;

class QualityCheck : public engine::Component {
  public:
    // The manager it registered with (null before it started or without one).
    engine::Handle<QualityManager> qualityManager;

    virtual void UpdateQuality(const QualitySettingsData& qsd) = 0;

  protected:
    // Finds what the subclass switches; runs first in the start step.
    virtual void Prepare() {}
    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken token_;
};

}  // namespace tilehop
