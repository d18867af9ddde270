/*
 * Shows one busy popup for any number of waiting jobs, counted in a static count. The first job
 * opens it and the last one to end closes it. A routine either runs on the popup already open or
 * travels in the opening's messages, and OnOpened then starts and counts it.
 */
#include "core/gui/WaitPopup.h"

#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::PanelMessages;

void WaitPopup::StartWait() {
    // Two StartWait calls open the popup once; the first EndWait takes the count from 2 to 1 and
    // leaves it open.
    if (waitCount_ == 0) {
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) {
            manager->OpenPopup(kPopupId, nullptr);
        } else {
            Logger::LogError("No panel manager for the wait popup");
        }
    }
    // Counted even without a manager, so the matching EndWait finds its start.
    ++waitCount_;
}

void WaitPopup::EndWait() {
    if (waitCount_ <= 0) {
        Logger::LogWarning("EndWait without StartWait");
        waitCount_ = 0;
        return;
    }
    --waitCount_;
    if (waitCount_ == 0) {
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->ClosePopup(kPopupId);
    }
}

void WaitPopup::RunCoroutineWithWaitingPopup(RoutineFactory routine) {
    GuiPanelManager* manager = GuiPanelManager::Instance();
    if (!manager) {
        Logger::LogError("No panel manager for the wait popup");
        return;
    }
    manager->StartCoroutine(RunWithPopup(std::move(routine)));
}

engine::Routine WaitPopup::RunWithPopup(RoutineFactory routine) {
    co_await engine::NextFrame();
    // Read after the frame has passed, so a popup opened in the meantime is joined.
    WaitPopup* open = instance_.Get();
    if (!open) {
        GuiPanelManager* manager = GuiPanelManager::Instance();
        if (!manager) co_return;
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set(WAIT_FOR_ROUTINE, std::move(routine));
        manager->OpenPopup(kPopupId, std::move(messages));
        co_return;
    }
    StartWait();
    const engine::RoutineHandle work = open->StartCoroutine(routine());
    co_await engine::WaitForRoutine(work);
    EndWait();
}

void WaitPopup::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    instance_ = this;
    // An opening from StartWait has no messages and is counted there, not here.
    if (!messages) return;
    const RoutineFactory* routine = messages->Get<RoutineFactory>(WAIT_FOR_ROUTINE);
    if (!routine || !*routine) {
        Logger::LogWarning("Wait popup opened without a routine");
        return;
    }
    ++waitCount_;  // the popup is open already: nothing to open
    // The coroutine takes the factory by value and so does not depend on the messages table
    // staying alive.
    StartCoroutine(RunOpenedRoutine(*routine));
}

engine::Routine WaitPopup::RunOpenedRoutine(RoutineFactory routine) {
    const engine::RoutineHandle work = StartCoroutine(routine());
    co_await engine::WaitForRoutine(work);
    EndWait();
}

void WaitPopup::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    // Only the registered popup clears the handle, so another one closing cannot unregister it.
    if (instance_.Get() == this) instance_.Reset();
}

void WaitPopup::OnDestroy() {
    GiuPanel::OnDestroy();
    if (waitCount_ != 0) Logger::LogWarning("Wait popup destroyed while work waited: the count starts again");
    waitCount_ = 0;
    instance_.Reset();
}

}  // namespace tilehop
