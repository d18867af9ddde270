#pragma once
namespace tilehop {
// Registers the start-up scenes' components that only scene files name.
void RegisterBootComponents();
}  // namespace tilehop
