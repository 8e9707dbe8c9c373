#pragma once

#include "Event.h"
#include "GameTypes.h"
#include "IBannerAd.h"
#include "IInterstitialAd.h"
#include "IRewardedAd.h"
#include "Types.h"

// What the game sees of the advertisements. The reward events are raised once per video
// watched to the end; show requests that cannot be served are dropped without a word.
class IAdService {
 public:
  virtual ~IAdService() = default;

  // None until the ad SDK is ready.
  virtual IBannerAd* BannerAd() const = 0;
  virtual IInterstitialAd* InterstitialAd() const = 0;
  virtual IRewardedAd* RewardedAd() const = 0;

  Event<> HintAdShown;
  Event<> HeartAdShown;
  Event<> ContinueAdShown;

  virtual void InitializeAdService(bool canShowBannerAtStart) = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedAd(TypeRewardedAd typeRewardedAd) = 0;
  virtual void ShowBanner() = 0;
};
