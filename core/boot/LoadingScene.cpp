#include "core/boot/LoadingScene.h"

namespace tilehop {

void LoadingScene::OnLevelDataSet(engine::AnyTable& /*data*/) {}

}  // namespace tilehop
