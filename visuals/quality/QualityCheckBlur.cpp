/*
 * Looks up the image on its own object once at start and passes it showBlur on each update;
 * without an image, updates do nothing.
 */
#include "visuals/quality/QualityCheckBlur.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

void QualityCheckBlur::Prepare() { curvedListRawImage = gameObject()->GetComponent<IQualityBlur>(); }

void QualityCheckBlur::UpdateQuality(const QualitySettingsData& qsd) {
    if (IQualityBlur* image = curvedListRawImage.Get()) image->SetNeedToBlur(qsd.showBlur);
}

void QualityCheckBlur::Reflect(engine::FieldVisitor& v) { v.Field("curvedListRawImage", curvedListRawImage); }

}  // namespace tilehop
