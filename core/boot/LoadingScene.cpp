#include "core/boot/LoadingScene.h"

void LoadingScene::OnLevelDataSet(engine::AnyTable& /*data*/) {}
