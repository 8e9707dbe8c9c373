#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Event.h"

namespace platform {

// Ad kinds, combinable as flags.
namespace AdKind {
inline constexpr unsigned INTERSTITIAL = 1;
inline constexpr unsigned BANNER = 2;
inline constexpr unsigned REWARDEDVIDEO = 4;
}  // namespace AdKind

enum class AdShowStyle { BannerBottom, Interstitial, RewardedVideo };

struct AdInitializationResult {
  std::vector<std::string> errors;
};

class AdSdk;

// The simulated advertising mediation SDK. Its notifications are queued and delivered by Update
// on the main thread, never from inside the call that caused them. Its network fills or fails
// loads after a short delay and backs off on repeated failures by itself.
class AdSdk {
 public:
  struct BannerEvents {
    Event<int, bool> Loaded;  // height, isPrecache
    Event<> FailedToLoad;
    Event<> Shown;
    Event<> ShowFailed;
    Event<> Clicked;
    Event<> Expired;
  };
  struct InterstitialEvents {
    Event<bool> Loaded;  // isPrecache
    Event<> FailedToLoad;
    Event<> ShowFailed;
    Event<> Shown;
    Event<> Closed;
    Event<> Clicked;
    Event<> Expired;
  };
  struct RewardedEvents {
    Event<bool> Loaded;  // isPrecache
    Event<> FailedToLoad;
    Event<> ShowFailed;
    Event<> Shown;
    Event<bool> Closed;                     // finished
    Event<double, std::string> Finished;  // amount, currency name
    Event<> Clicked;
    Event<> Expired;
  };

  // Timing of the simulated network, in seconds.
  struct Timing {
    float initialize = 0.3f;
    float load = 0.5f;
    float firstBackoff = 1.0f;
    float maxBackoff = 60.0f;
  };

  AdSdk();
  explicit AdSdk(Timing timing);

  // Game-facing operations.
  Event<AdSdk&, const AdInitializationResult&> InitializationFinished;
  void Initialize(const std::string& appKey, unsigned adKinds);
  bool IsInitialized() const;
  void SetAutoCache(unsigned adKinds, bool autoCache);
  void Cache(unsigned adKinds);
  bool IsLoaded(unsigned adKind) const;
  // Returns whether a show began; notifications follow later.
  bool Show(AdShowStyle style);
  BannerEvents Banner;
  InterstitialEvents Interstitial;
  RewardedEvents Rewarded;

  // Control surface of the simulated network (tests, scripts, front ends).
  void SetFill(bool fill);
  void FailNextLoad();
  void WatchShownVideoToEnd();   // the rewarded video on screen plays to its end and closes
  void CloseShownVideoEarly();   // closed before its end: no finished notification
  void DismissShownInterstitial();
  void ExpireLoaded(unsigned adKind);

  struct Status {
    bool initialized = false;
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool bannerVisible = false;
    bool interstitialShowing = false;
    bool rewardedShowing = false;
    int pendingLoads = 0;
  };
  Status GetStatus() const;

  // Delivers the notifications that are due.
  void Update(float deltaSeconds);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace platform
