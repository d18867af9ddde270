#pragma once
// Shows the world map's scenery at the preset's environment level of detail: one template per
// level (an index past the end takes the last, a negative one the first). The first instance
// becomes this object's first child and its child "Static" is batched; a later level replaces
// the instance, which is then batched whole (camera culling off both times). The same level
// again changes nothing; an empty list shows nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRef.h"
#include "visuals/quality/QualityCheck.h"

namespace tilehop {

class QualityCheckEnvironmentLOD : public QualityCheck {
    ENGINE_COMPONENT(QualityCheckEnvironmentLOD)

  public:
    std::vector<engine::TemplateRef> worldmapEnvLODLevels;
    engine::Handle<engine::GameObject> worldMapEnvObject;
    int32_t instancedWorldMapEnvObjectLODlevel = 0;

    void UpdateQuality(const QualitySettingsData& qsd) override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::GameObject* InstantiateLevel(size_t lod);
};

}  // namespace tilehop
