#pragma once
// The audio database's sound distance scale, set by a panel that names its own camera.
// Implemented by a component of the audio layer and found in the loaded scenes
// (FindGuiHost); without one the scale is left alone.
namespace tilehop {

class IGuiSoundDistance {
  public:
    virtual ~IGuiSoundDistance() = default;

    virtual void SetSoundDistanceScale(float scale) = 0;
};

}  // namespace tilehop
