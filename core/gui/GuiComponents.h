#pragma once
namespace tilehop {
// Registers the interface framework's components that only templates name (call once at
// start-up).
void RegisterGuiComponents();
}  // namespace tilehop
