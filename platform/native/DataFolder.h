#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "AnalyticsSdk.h"
#include "KeyValueStore.h"

namespace platform {

class IClock;
class ILog;

// A player's files in one folder of a desktop system: the store, the debug log and the
// analytics events. A game started again on the same folder reads what the last one wrote.
class DataFolder {
 public:
  static constexpr std::string_view STOREFILE = "store.sqlite";
  static constexpr std::string_view LOGFILE = "log.txt";
  static constexpr std::string_view EVENTSFILE = "events.jsonl";

  explicit DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path LogFile() const { return _path / LOGFILE; }
  // The store file, its problems written to `log`.
  std::unique_ptr<IKeyValueStore> OpenStore(ILog* log) const;
  // Each event appended as a JSON line of the clock's local time and the event's text.
  AnalyticsSdk::Sink EventsSink(const IClock& clock) const;

 private:
  std::filesystem::path _path;
};

}  // namespace platform
