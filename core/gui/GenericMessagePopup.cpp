/*
 * Fills the popup's widgets from the data found in the opening messages and connects that data's
 * callbacks to the buttons for the length of one opening. OnOpened runs the base opening first,
 * then keeps the data and its pages and collects a token for each connected listener in
 * listeners_. ChangePage moves pageIndex within those pages, and OnWillClosed takes the listeners,
 * sprite and copied image away again, so the same object can be opened with other data.
 */
#include "core/gui/GenericMessagePopup.h"

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiRevivePrice.h"
#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

namespace {
void Show(const engine::Handle<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.Get()) button->gameObject()->SetActive(shown);
}
void SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->SetInteractable(on);
}
}  // namespace

void GenericMessagePopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("returnButton", returnButton);
    v.Field("yesButton", yesButton);
    v.Field("noButton", noButton);
    v.Field("okayButton", okayButton);
    v.Field("shopButton", shopButton);
    v.Field("videoButton", videoButton);
    v.Field("closeButton", closeButton);
    v.Field("pageLeft", pageLeft);
    v.Field("pageRight", pageRight);
    v.Field("icon", icon);
    v.Field("messageText", messageText);
    v.Field("headerText", headerText);
}

void GenericMessagePopup::Listen(const engine::Handle<engine::Button>& button, engine::Event<>::Listener fn) {
    engine::Button* b = button.Get();
    // Skips a button the template does not have as well as an empty callback, so neither leaves an
    // entry to remove later.
    if (!b || !fn) return;
    listeners_.emplace_back(button, b->onClick.Add(std::move(fn)));
}

void GenericMessagePopup::ClosePopupNow() {
    // Without a manager or an id the popup falls back on closing itself.
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance(); manager && !id.empty()) {
        manager->ClosePopup(id);
    } else {
        Close();
    }
}

engine::Routine GenericMessagePopup::CloseWhenOpened() {
    // Opening and closing share runningAnimation. Closing earlier would let the end of the opening
    // animation also end the wait of CloseThis.
    co_await engine::WaitUntil([this] { return !runningAnimation; });
    co_await engine::NextFrame();  // onOpened has been raised
    ClosePopupNow();
}

void GenericMessagePopup::OnOpened(PanelMessages opened) {
    // Comes before the data check because it starts OpenThis, which sets the runningAnimation flag
    // that CloseWhenOpened waits on.
    GiuPanel::OnOpened(opened);
    const GenericMessageData::Ptr* value = opened ? opened->Get<GenericMessageData::Ptr>(DATA) : nullptr;
    if (!value || !*value) {
        Logger::LogError("Generic popup used without data!");
        StartCoroutine(CloseWhenOpened());
        return;
    }
    pageIndex = 0;
    // Shares ownership, so d below and later calls of ChangePage do not depend on the messages
    // table staying alive.
    data = *value;
    const GenericMessageData& d = *data;

    Show(returnButton, d.returnButton);
    Show(okayButton, d.okayButton);
    Show(yesButton, d.yesButton);
    Show(noButton, d.noButton);
    Show(videoButton, d.videoButton);
    Show(shopButton, false);

    messages = d.message;
    if (messages.size() > 1) {
        Show(pageLeft, true);
        Show(pageRight, true);
        // Applies to several pages only: a single page is already the last one, so its buttons
        // stay as set above.
        if (d.onlyInteractableOnLastPageReached) {
            for (auto* b : {&returnButton, &okayButton, &shopButton, &yesButton, &noButton, &videoButton}) {
                Show(*b, false);
            }
        }
    } else {
        Show(pageLeft, false);
        Show(pageRight, false);
    }
    // Calling front() on an empty vector is undefined, so data without pages shows an empty text.
    if (engine::Text* t = messageText.Get()) t->SetText(messages.empty() ? std::string() : messages.front());
    if (engine::Text* t = headerText.Get()) t->SetText(d.header);

    if (d.overrideImage) {
        if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
        if (engine::GameObject* original = d.imageOverrider.Get()) {
            engine::GameObject* copy = engine::World::Current().Instantiate(*original, transform());
            instancedImageOverride = copy;
        }
    } else if (engine::Image* i = icon.Get()) {
        // An earlier opening with an image object may have left the icon hidden.
        i->gameObject()->SetActive(true);
        i->SetOverrideSprite(d.icon);
    }
    // Hidden as well when not closeable: the popup is reused with other data.
    Show(closeButton, d.closeable);

    Listen(returnButton, d.OnReturnPress);
    Listen(okayButton, d.OnOkayPress);
    Listen(okayButton, [] {
        if (IGuiRevivePrice* price = FindGuiHost<IGuiRevivePrice>()) price->ResetRevivePrice();
        Logger::LogError("这里是重置复活金币数的地方！");
    });
    Listen(shopButton, d.OnOkayPress);
    Listen(yesButton, d.OnYesPress);
    Listen(noButton, d.OnNoPress);
    Listen(videoButton, d.OnVideoPress);
    Listen(closeButton, d.OnClosePress);
    // pageIndex is read at the press, not when connecting. On page 0 this asks for page -1, which
    // ChangePage ignores.
    Listen(pageLeft, [this] { ChangePage(pageIndex - 1); });
    Listen(pageRight, [this] { ChangePage(pageIndex + 1); });
    // Connected after the data's callbacks, so that a press runs its action before the closing
    // starts. The page buttons are left out because they keep the popup open.
    for (auto* b : {&returnButton, &okayButton, &shopButton, &yesButton, &noButton, &videoButton, &closeButton}) {
        Listen(*b, [this] { ClosePopupNow(); });
    }
}

void GenericMessagePopup::ChangePage(int i) {
    if (i < 0 || i >= static_cast<int>(messages.size())) return;
    pageIndex = i;
    if (engine::Text* t = messageText.Get()) t->SetText(messages[static_cast<size_t>(i)]);
    // With three pages last is 2: page 1 leaves both page buttons on, while page 2 turns the right
    // one off.
    const int last = static_cast<int>(messages.size()) - 1;
    SetInteractable(pageLeft, i > 0);
    SetInteractable(pageRight, i < last);
    if (i == last && data) {
        SetInteractable(pageRight, false);
        Show(okayButton, data->okayButton);
        Show(yesButton, data->yesButton);
        Show(noButton, data->noButton);
    }
}

void GenericMessagePopup::OnWillClosed(const std::string& closedId) {
    GiuPanel::OnWillClosed(closedId);
    for (auto& [button, token] : listeners_) {
        if (engine::Button* b = button.Get()) b->onClick.Remove(token);
    }
    listeners_.clear();
    if (engine::Image* i = icon.Get()) i->SetOverrideSprite(nullptr);
    // Only the copy made in OnOpened is destroyed; the object it was copied from belongs to the
    // data.
    if (engine::GameObject* copy = instancedImageOverride.Get()) engine::World::Current().Destroy(copy);
    instancedImageOverride.Reset();
}

}  // namespace tilehop
