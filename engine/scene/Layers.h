#pragma once
// Render layers 0..31 and their names. "Default" is layer 0; other names are registered by
// the program (SetName). An unknown name gives -1.
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer; an empty name clears it. Out-of-range layers are ignored (logged).
    static void SetName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace engine
