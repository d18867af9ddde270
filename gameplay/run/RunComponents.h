#pragma once
namespace tilehop {

// Keeps the run's components that only the game scene's file names (game controller, beat
// clock, input, level and ball controllers, run statistics, the interim in-game GUI) in every
// program that loads that scene, with the camera rig and the start machine controller. Safe to call any number of
// times.
void RegisterRunComponents();

}  // namespace tilehop
