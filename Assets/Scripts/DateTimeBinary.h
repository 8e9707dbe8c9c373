#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Clock.h"
#include "LocalDateTime.h"

// The 64-bit form in which the game stores a local date-time, kept bit for bit as earlier
// versions of the game wrote it so their saves read back to the same instant: the ticks of the
// UTC time (2^62 added when they are negative), with the top bit set to mark a local time. The
// stored number is therefore always negative.
class DateTimeBinary {
 public:
  // The form of an instant on the universal timeline, in ticks.
  static std::int64_t FromUtcTicks(std::int64_t utcTicks);
  // The instant's UTC ticks; nothing unless it lies within a day of the years 0001 to 9999 (the
  // local date-times the form can carry at any offset).
  static std::optional<std::int64_t> UtcTicksOf(std::int64_t binary);
  // Nothing unless the whole text is a signed decimal 64-bit integer.
  static std::optional<std::int64_t> ParseText(std::string_view text);

  static std::int64_t ToBinary(LocalDateTime local, const platform::IClock& clock);
  // Nothing when the value does not decode to a date-time between 0001 and 9999.
  static std::optional<LocalDateTime> FromBinary(std::int64_t binary,
                                                 const platform::IClock& clock);

  // The form as decimal text, a minus sign then the digits.
  static std::string ToText(LocalDateTime local, const platform::IClock& clock);
  // Nothing unless the whole text is a signed decimal 64-bit integer that decodes.
  static std::optional<LocalDateTime> FromText(std::string_view text,
                                               const platform::IClock& clock);

 private:
  static constexpr std::uint64_t LOCALFLAG = 0x8000'0000'0000'0000;
  static constexpr std::int64_t TICKSMASK = 0x3FFF'FFFF'FFFF'FFFF;
  static constexpr std::int64_t TICKSCEILING = 0x4000'0000'0000'0000;
};
