#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Event.h"

// Handlers an ad object has put on the ad SDK's notifications, taken off together when the
// object goes, so that no notification reaches a destroyed object. The SDK must outlive it.
class AdSdkSubscriptions {
 public:
  AdSdkSubscriptions() = default;
  AdSdkSubscriptions(const AdSdkSubscriptions&) = delete;
  AdSdkSubscriptions& operator=(const AdSdkSubscriptions&) = delete;
  ~AdSdkSubscriptions() {
    for (auto& remove : _removers) remove();
  }

  template <class... Args, class Handler>
  void Add(Event<Args...>& event, Handler&& handler) {
    const auto token = event.Add(std::forward<Handler>(handler));
    _removers.push_back([&event, token] { event.Remove(token); });
  }

  bool Empty() const { return _removers.empty(); }

 private:
  std::vector<std::function<void()>> _removers;
};
