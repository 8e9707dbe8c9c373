#include "AppMetricaActivator.h"

#include <string>

#include "AnalyticsSdk.h"
#include "BuildSettings.h"
#include "KeyValueStore.h"
#include "Services.h"
#include "Startup.h"

// Hands the private activation to the platform's start-up list.
struct AppMetricaActivatorStartup {
  static constexpr platform::StartupOperations::Operation ACTIVATE = &AppMetricaActivator::Activate;
};

PLATFORM_RUN_AT_STARTUP(AppMetricaActivatorStartup::ACTIVATE);

void AppMetricaActivator::Activate() {
  platform::AnalyticsConfig config{std::string(ANALYTICSAPIKEY)};
  config.firstActivationAsUpdate = !IsFirstLaunch();
  platform::Analytics().Activate(config);
}

bool AppMetricaActivator::IsFirstLaunch() {
  auto& store = platform::Store();
  if (store.HasKey(FIRSTLAUNCH)) return false;
  store.SetInt(FIRSTLAUNCH, 1);
  return true;
}
