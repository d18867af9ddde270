#pragma once
// Makes the blurred list image of its own object blur when the preset's showBlur is on.
#include "engine/core/Handle.h"
#include "visuals/quality/IQualityBlur.h"
#include "visuals/quality/QualityCheck.h"

namespace tilehop {

class QualityCheckBlur : public QualityCheck {
    ENGINE_COMPONENT(QualityCheckBlur)

  public:
    engine::Handle<IQualityBlur> curvedListRawImage;

    void UpdateQuality(const QualitySettingsData& qsd) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Prepare() override;
};

}  // namespace tilehop
