/*
 * Connects a quality switch to the manager: it subscribes at start, applies the current settings
 * once, and unsubscribes when destroyed.
 */
#include "visuals/quality/QualityCheck.h"

#include "core/util/Logger.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

void QualityCheck::Start() {
    Prepare();
    QualityManager* manager = QualityManager::Instance();
    if (manager == nullptr) {
        Logger::LogWarning("QualityManager is null!");
        return;
    }
    // Set before the handler is added, because the handler reaches the manager through this
    // handle.
    qualityManager = manager;
    token_ = manager->onQualityChanged.Add([this](const QualitySettingsData&) {
        if (QualityManager* m = qualityManager.Get()) UpdateQuality(m->GetQuality());
    });
    UpdateQuality(manager->GetQuality());
}

void QualityCheck::OnDestroy() {
    if (QualityManager* manager = qualityManager.Get()) manager->onQualityChanged.Remove(token_);
    token_ = {};
}

}  // namespace tilehop
