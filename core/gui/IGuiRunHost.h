#pragma once
// What the generic popup's presets ask of the run (the failed tutorial section: back to the
// main menu, or restart from the checkpoint). Implemented by a component of the run's layer
// and found in the loaded scenes (FindGuiHost); without one the press only closes the popup.
namespace tilehop {

class IGuiRunHost {
  public:
    virtual ~IGuiRunHost() = default;

    virtual void ReturnToMainMenu() = 0;
    virtual void RestartGame(bool fromCheckpoint) = 0;
};

}  // namespace tilehop
