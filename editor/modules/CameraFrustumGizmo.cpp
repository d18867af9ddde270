/*
 * Exposes the camera reference to field visitors under the name "cam".
 */
#include "editor/modules/CameraFrustumGizmo.h"

namespace tilehop {

void CameraFrustumGizmo::Reflect(engine::FieldVisitor& v) { v.Field("cam", cam); }

}  // namespace tilehop
