#pragma once
// "WaitPopup": a busy indicator that stays open while at least one piece of work waits.
// Work brackets itself with StartWait / EndWait, or hands a routine factory to
// RunCoroutineWithWaitingPopup, which runs the routine under the popup; the popup closes when
// the count of waiting work is back at 0.
//
// A factory returns a new routine each time it is called. It must call a routine function
// (a member of a component, or a free function whose parameters carry its state), not be a
// capturing lambda that is itself the routine.
#include <functional>

#include "core/gui/GiuPanel.h"

namespace tilehop {

class WaitPopup : public GiuPanel {
    ENGINE_COMPONENT(WaitPopup)
  public:
    using RoutineFactory = std::function<engine::Routine()>;

    static constexpr const char* kPopupId = "WaitPopup";
    static constexpr const char* WAIT_FOR_ROUTINE = "WAIT_FOR_ROUTINE";

    // How many pieces of work wait now.
    static int waitCount() { return waitCount_; }
    static void setWaitCount(int count) { waitCount_ = count; }
    // The open wait popup, null while it is closed.
    static WaitPopup* instance() { return instance_.Get(); }

    // Opens the popup when nothing waited yet, then counts one more piece of work.
    static void StartWait();
    // Counts one piece of work less and closes the popup at 0. An EndWait without a
    // StartWait is ignored with a warning (the count never goes below 0).
    static void EndWait();
    // One frame later: opens the popup with the routine when it is closed, else runs the
    // routine on the open popup between a StartWait and an EndWait. The panel manager hosts
    // the first step; nothing happens without one (logged).
    static void RunCoroutineWithWaitingPopup(RoutineFactory routine);

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;

  protected:
    // The popup ends with its scene, and the work that waited under it with it: the count
    // starts again at 0, so that the next scene's first StartWait opens its popup.
    void OnDestroy() override;

  private:
    static engine::Routine RunWithPopup(RoutineFactory routine);
    engine::Routine RunOpenedRoutine(RoutineFactory routine);

    static inline int waitCount_ = 0;
    static inline engine::Handle<WaitPopup> instance_;
};

}  // namespace tilehop
