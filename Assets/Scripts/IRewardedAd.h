#pragma once

#include "GameTypes.h"
#include "Types.h"

// A video the player chooses to watch for the given reward.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual void LoadAd() = 0;
  virtual void ShowAd(TypeRewardedAd typeRewardedAd) = 0;
};
