#pragma once

// A full-screen advertisement between levels.
class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual void LoadAd() = 0;
  virtual void ShowAd() = 0;
};
