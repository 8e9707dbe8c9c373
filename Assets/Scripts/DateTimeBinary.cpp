#include "DateTimeBinary.h"

#include <charconv>

std::int64_t DateTimeBinary::FromUtcTicks(std::int64_t utcTicks) {
  if (utcTicks < 0) utcTicks += TICKSCEILING;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | LOCALFLAG);
}

std::optional<std::int64_t> DateTimeBinary::UtcTicksOf(std::int64_t binary) {
  std::int64_t utcTicks = binary & TICKSMASK;
  // Within a day below the ceiling: a UTC time before 0001-01-01 that a positive offset brought
  // into the first day.
  if (utcTicks > TICKSCEILING - platform::TICKSPERDAY) utcTicks -= TICKSCEILING;
  if (utcTicks > LocalDateTime::MAXTICKS + platform::TICKSPERDAY) return std::nullopt;
  return utcTicks;
}

std::optional<std::int64_t> DateTimeBinary::ParseText(std::string_view text) {
  std::int64_t binary = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, binary);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return binary;
}

std::int64_t DateTimeBinary::ToBinary(LocalDateTime local, const platform::IClock& clock) {
  return FromUtcTicks(local.Ticks() - clock.UtcOffsetTicksAtLocal(local.Ticks()));
}

std::optional<LocalDateTime> DateTimeBinary::FromBinary(std::int64_t binary,
                                                        const platform::IClock& clock) {
  const auto utcTicks = UtcTicksOf(binary);
  if (!utcTicks) return std::nullopt;
  const std::int64_t localTicks = *utcTicks + clock.UtcOffsetTicksAtUtc(*utcTicks);
  if (localTicks < 0 || localTicks > LocalDateTime::MAXTICKS) return std::nullopt;
  return LocalDateTime(localTicks);
}

std::string DateTimeBinary::ToText(LocalDateTime local, const platform::IClock& clock) {
  return std::to_string(ToBinary(local, clock));
}

std::optional<LocalDateTime> DateTimeBinary::FromText(std::string_view text,
                                                      const platform::IClock& clock) {
  const auto binary = ParseText(text);
  if (!binary) return std::nullopt;
  return FromBinary(*binary, clock);
}
