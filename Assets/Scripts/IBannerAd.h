#pragma once

// A banner at the bottom of the screen.
class IBannerAd {
 public:
  virtual ~IBannerAd() = default;
  virtual bool isBannerShowing() const = 0;
  virtual void LoadAd() = 0;
  virtual void ShowAd() = 0;
};
