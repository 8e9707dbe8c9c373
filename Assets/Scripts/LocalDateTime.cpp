#include "LocalDateTime.h"

#include "Services.h"

LocalDateTime LocalDateTime::Now() {
  return LocalDateTime(platform::Clock().LocalNowTicks());
}

LocalDateTime LocalDateTime::FromCivil(const platform::CivilDateTime& civil) {
  return LocalDateTime(platform::TicksFromCivil(civil));
}

platform::CivilDateTime LocalDateTime::Civil() const {
  return platform::CivilFromTicks(_ticks);
}
