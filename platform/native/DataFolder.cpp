#include "DataFolder.h"

#include "Clock.h"
#include "SqliteStore.h"

namespace platform {

std::unique_ptr<IKeyValueStore> DataFolder::OpenStore(ILog* log) const {
  return std::make_unique<SqliteStore>(_path / STOREFILE, log);
}

AnalyticsSdk::Sink DataFolder::EventsSink(const IClock& clock) const {
  return JsonLinesSink(_path / EVENTSFILE,
                       [&clock] { return FormatIsoDateTime(clock.LocalNowTicks()); });
}

}  // namespace platform
