#pragma once
// Registers the editor input components that only templates name (the popups and the row).
namespace tilehop {

void RegisterEditorInputComponents();

}  // namespace tilehop
