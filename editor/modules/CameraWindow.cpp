/*
 * Lists the window's layer and module for a field visitor.
 */
#include "editor/modules/CameraWindow.h"

namespace tilehop {

void CameraWindow::Reflect(engine::FieldVisitor& v) {
    v.Field("layer", layer);
    v.Field("module", module);
}

}  // namespace tilehop
