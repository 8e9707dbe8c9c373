#include "AppodealBanner.h"

#include "Services.h"

AppodealBanner::AppodealBanner() : _sdk(platform::Ads()) {}

void AppodealBanner::LoadAd() {
  if (!_subscriptions.Empty()) return;
  auto& events = _sdk.Banner;
  _subscriptions.Add(events.Loaded, [this](int, bool) { OnBannerLoaded(); });
  _subscriptions.Add(events.FailedToLoad, [this] { OnBannerFailedToLoad(); });
  _subscriptions.Add(events.Shown, [this] { OnBannerShown(); });
  _subscriptions.Add(events.ShowFailed, [this] { OnBannerShowFailed(); });
  _subscriptions.Add(events.Clicked, [this] { OnBannerClicked(); });
  _subscriptions.Add(events.Expired, [this] { OnBannerExpired(); });
}

void AppodealBanner::ShowAd() {
  _sdk.Show(platform::AdShowStyle::BannerBottom);
}

void AppodealBanner::OnBannerLoaded() {
  platform::Log("Banner loaded");
}
void AppodealBanner::OnBannerFailedToLoad() {
  platform::Log("Banner failed to load");
}
void AppodealBanner::OnBannerShowFailed() {
  platform::Log("Banner show failed");
}
void AppodealBanner::OnBannerShown() {
  platform::Log("Banner shown");
}
void AppodealBanner::OnBannerClicked() {
  platform::Log("Banner clicked");
}
void AppodealBanner::OnBannerExpired() {
  platform::Log("Banner expired");
}
