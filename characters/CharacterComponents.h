#pragma once
namespace tilehop {

// Registers the character components that only templates name (call once at start-up).
void RegisterCharacterComponents();

}  // namespace tilehop
