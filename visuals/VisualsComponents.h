#pragma once
namespace tilehop {

// Keeps the visuals components that only template files name (environment items, backgrounds,
// batchable meshes, glows, the quality manager) in every program that loads such templates.
// Safe to call any number of times.
void RegisterVisualsComponents();

}  // namespace tilehop
