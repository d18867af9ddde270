#pragma once
namespace tilehop {

// Keeps the level editor's components that only template files name (the document
// controller, ...) in every program that loads such templates. Safe to call any number of
// times.
void RegisterEditorComponents();

}  // namespace tilehop
