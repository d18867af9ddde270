/*
 * Loads the initialisation scene at most once per component, however often Start and the button
 * ask, because Continue sets continued_ before it requests the load.
 */
#include "core/boot/AgreementScreen.h"

#include "core/boot/GameScenes.h"
#include "engine/scene/World.h"

namespace tilehop {

void AgreementScreen::Start() {
    if (continueAtOnce) Continue();
}

void AgreementScreen::Continue() {
    if (continued_) return;
    continued_ = true;
    gameObject()->world().LoadScene(static_cast<int>(Scenes::Init));
}

bool AgreementScreen::OnAction(std::string_view method) {
    if (method != "Continue") return false;
    Continue();
    return true;
}

}  // namespace tilehop
