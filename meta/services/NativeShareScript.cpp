/*
 * Copies the share text, shows the toast and adds the coins in one synchronous pass; without a
 * save manager the text is still copied but no coins are added.
 */
#include "meta/services/NativeShareScript.h"

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "meta/services/Toast.h"
#include "platform/clipboard/Clipboard.h"

namespace tilehop {

std::string NativeShareScript::ShareText() { return "I am hopping to the beat in Tilehop. Come and play!"; }

void NativeShareScript::Share() {
    Logger::Log("分享功能！");
    platform::Clipboard::SetText(ShareText());
    Toast::Show(kToastText);
    if (SaveManager* save = SaveManager::Instance()) save->AddCoinsOutsideOfStage(kShareCoins);
}

}  // namespace tilehop
