#pragma once
// The content of the generic message popup ("GenericPopup"): a header, pages of text, an icon
// or an image object to instantiate, up to six action buttons and a close button, each with
// a callback. Built by chained calls or taken from a preset, then turned into the popup's
// messages with ToDictionary:
//   manager->OpenPopup("GenericPopup",
//                      GenericMessageData::New()->Header("…")->Message({"…"})->Okay(fn)->ToDictionary());
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/PanelMessages.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
}

namespace tilehop {

class GenericMessageData : public std::enable_shared_from_this<GenericMessageData> {
  public:
    using Action = std::function<void()>;
    using Ptr = std::shared_ptr<GenericMessageData>;
    // The messages key under which the data travels (GenericMessagePopup::DATA).
    static constexpr const char* kDataKey = "GENERIC_POPUP_DATA";

    std::vector<std::string> message{"Generic popup"};
    std::string header = "HEADER";
    bool returnButton = false;
    bool yesButton = false;
    bool noButton = false;
    bool okayButton = false;
    bool shopButton = false;
    bool videoButton = false;
    bool closeable = false;
    bool overrideImage = false;
    bool onlyInteractableOnLastPageReached = false;
    // Each starts as an action that does nothing; an empty one is skipped.
    Action OnReturnPress = [] {};
    Action OnYesPress = [] {};
    Action OnNoPress = [] {};
    Action OnOkayPress = [] {};
    Action OnVideoPress = [] {};
    Action OnClosePress = [] {};
    std::shared_ptr<engine::Sprite> icon;
    engine::Handle<engine::GameObject> imageOverrider;

    static Ptr New() { return std::make_shared<GenericMessageData>(); }

    Ptr Return(Action onReturnPress);
    Ptr Okay(Action onOkayPress);
    // Sets OnOkayPress and the shop flag.
    Ptr Shop(Action onOkayPress);
    Ptr Video(Action onVideoPress);
    Ptr Yes(Action onYesPress);
    Ptr No(Action onNoPress);
    Ptr Closeable(Action onClosePress);
    Ptr Message(std::vector<std::string> pages);
    Ptr Header(std::string text);
    // Sets the icon and clears overrideImage.
    Ptr Icon(std::shared_ptr<engine::Sprite> sprite);
    Ptr OverrideImage(engine::GameObject* imageTemplate);
    Ptr OnlyInteractableIfLastPage(bool onlyOnLastPage);
    // A new messages table holding this data under kDataKey.
    Varel::GuiManager::PanelMessages ToDictionary();

    // ---- presets: messages ready for opening "GenericPopup"
    static Varel::GuiManager::PanelMessages SimpleOkay(std::string header, std::vector<std::string> message,
                                                       Action onOkay);
    static Varel::GuiManager::PanelMessages SimpleQuestion(std::string header, std::vector<std::string> message,
                                                           Action onYes, Action onNo, bool mayBeDecidedLater,
                                                           Action onClose);
    // Shop opens "Shop Controller Panel"; the close button has no callback. onOkay and
    // onClose are not used.
    static Varel::GuiManager::PanelMessages NotEnughCoin(Action onOkay, Action onClose);
    // Shop opens "Shop Controller Panel"; close runs onClose. onOkay is not used.
    static Varel::GuiManager::PanelMessages NotEnughDiamond(Action onOkay, Action onClose);
    // No returns to the main menu, yes restarts from the checkpoint.
    static Varel::GuiManager::PanelMessages FailedTutorialSection(std::vector<std::string> message);
    // Yes quits the application; no has no callback.
    static Varel::GuiManager::PanelMessages SureToQuit();

  private:
    Ptr Self() { return shared_from_this(); }
};

}  // namespace tilehop
