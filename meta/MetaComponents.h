#pragma once
namespace tilehop {

// Keeps the meta-game components that only template files name (the font manager, the
// interface framework's meta host, ...) in every program that loads such templates. Safe to
// call any number of times.
void RegisterMetaComponents();

}  // namespace tilehop
