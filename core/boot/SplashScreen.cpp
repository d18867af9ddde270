/*
 * Reads the store before it sends, and writes the marker straight after sending: any value already
 * under the key, whatever it says, ends Start with nothing sent.
 */
#include "core/boot/SplashScreen.h"

#include "core/gui/FindGuiHost.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveManager.h"

namespace tilehop {

void SplashScreen::Start() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (save->GetSignIn(kFirstLoadKey).has_value()) return;
    if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent(kFirstLoadKey);
    save->SetSignIn(kFirstLoadKey, kDoneMarker);
    save->Save(SaveDataType::SignIn, false);
}

}  // namespace tilehop
