#pragma once
// The banner ad a button shows when it opens one of the banner panels. Implemented by the
// ads layer's component and found in the loaded scenes (FindGuiHost); without one no banner
// is shown.
namespace tilehop {

class IGuiBannerAd {
  public:
    virtual ~IGuiBannerAd() = default;

    virtual void ShowBannerAd() = 0;
};

}  // namespace tilehop
