#pragma once
// Fills in the interface framework's services that the meta-game provides: the generic
// popup's okay press sets the revive price back to 5, and the tutorial confirmation of a
// closing popup reaches the analytics facade. Call once at start-up.
namespace tilehop {
void InstallMetaGuiServices();
}  // namespace tilehop
