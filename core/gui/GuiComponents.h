#pragma once
namespace tilehop {
// Registers the interface framework's components that only templates name, with the engine's
// interface and render components the panel templates use. The panel manager calls it when it
// is created; calling it again costs nothing.
void RegisterGuiComponents();
}  // namespace tilehop
