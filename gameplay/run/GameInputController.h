#pragma once
// Reads the player's taps and the back button once per frame and hands them, as
// InputEventType events, to every registered IInputListener in registration order.
//
// Each frame: Back when the "back" button went down (also while taps are disabled); then,
// while inputEnaled, Jump when the "jump" button went down (not when the pointer is over the
// user interface while one of its elements is selected), counted on the left or right half
// of the screen and followed by a medium vibration when the sign-in store's "Vibration" is
// "true"; then HoldDown / HoldUp when the held state of "jump" changes.
//
// The tap counts live in the preference store under "LeftTaps" and "RightTaps": read when
// the component is created, written and saved at the end of every run (not on Android TV).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "gameplay/run/IInputListener.h"
#include "gameplay/run/InputEventType.h"

namespace tilehop {

class GameInputController : public engine::Component {
    ENGINE_COMPONENT(GameInputController)

  public:
    static constexpr const char* JumpButton = "jump";
    static constexpr const char* BackButton = "back";
    static constexpr const char* LeftTapsKey = "LeftTaps";
    static constexpr const char* RightTapsKey = "RightTaps";

    // The controller created last (no scene look-up); null when none or destroyed.
    static GameInputController* Instance() { return instance.Get(); }

    // While false, taps are ignored (the back button is not). The HUD switches it.
    bool inputEnaled = false;

    // Appends (a listener added twice is called twice).
    void AddInputListener(IInputListener* listener);
    // Removes the first occurrence.
    void RemoveInputListener(IInputListener* listener);
    // Removes every listener (test hook).
    void ClearInitialization_TEST();
    size_t ListenerCount() const { return inputListeners.size(); }

    int LeftTaps() const { return leftTaps; }
    int RightTaps() const { return rightTaps; }
    bool PreviouslyHeldDown() const { return previouslyHeldDown; }

    // End of a run: stores the tap counts in the preference store and saves it, except on
    // Android TV. Connected to the game controller's onGameEnded before the first frame (Start),
    // when the scene has a game controller.
    void OnGameEnded(bool success);

    int UpdateOrder() const override { return -200; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    struct Entry {
        IInputListener* listener = nullptr;
        // Set when the listener is a scene object: a destroyed one is skipped, never called.
        engine::ObjectId object;
        bool tracked = false;
    };

    void InputOccured(InputEventType type);
    void CountTap();
    static bool VibrationEnabled();

    bool previouslyHeldDown = false;
    std::vector<Entry> inputListeners;
    // The list as it was when a dispatch began (listeners may register or leave meanwhile).
    std::vector<Entry> dispatching;
    int leftTaps = 0;
    int rightTaps = 0;

    static inline engine::Handle<GameInputController> instance;
};

}  // namespace tilehop
