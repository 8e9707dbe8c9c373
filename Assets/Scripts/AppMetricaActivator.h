#pragma once

#include <string_view>

// Activates the analytics SDK once per application start, before the scene loads. The platform
// runs it; nothing in the game calls it.
class AppMetricaActivator {
 public:
  AppMetricaActivator() = delete;

  // Present once the application has been started before on this device.
  static constexpr std::string_view FIRSTLAUNCH = "First launch";

 private:
  friend struct AppMetricaActivatorStartup;
  static void Activate();
  static bool IsFirstLaunch();
};
