#pragma once

#include <compare>
#include <cstdint>

#include "Clock.h"

// A local wall-clock date-time, counted in 100-nanosecond ticks since 0001-01-01 00:00:00.
class LocalDateTime {
 public:
  // 9999-12-31 23:59:59.9999999, the last date-time the stored form can carry.
  static constexpr std::int64_t MAXTICKS = platform::MAXCLOCKTICKS;

  constexpr LocalDateTime() = default;
  constexpr explicit LocalDateTime(std::int64_t ticks) : _ticks(ticks) {}

  // The device's current local date-time.
  static LocalDateTime Now();
  static LocalDateTime FromCivil(const platform::CivilDateTime& civil);

  constexpr std::int64_t Ticks() const { return _ticks; }
  platform::CivilDateTime Civil() const;

  friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;

 private:
  std::int64_t _ticks = 0;
};
