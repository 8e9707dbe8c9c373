#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DateTimeBinary.h"

namespace {

using platform::CivilDateTime;
using platform::ManualClock;

constexpr std::int64_t TICKSPERHOUR = 60 * platform::TICKSPERMINUTE;

ManualClock ClockAtOffset(std::int64_t offsetTicks) {
  return ManualClock(0, offsetTicks);
}

struct KnownValue {
  const char* name;
  CivilDateTime local;
  std::int64_t offsetTicks;
  std::int64_t binary;
};

// Worked out by hand: the UTC ticks of the local time, 2^62 added when negative, less 2^63.
const std::vector<KnownValue> KNOWNVALUES{
    {"NoonAtUtcPlusThree", {2026, 12, 23, 12, 0, 0}, 3 * TICKSPERHOUR, -8584035904854775808LL},
    {"NoonAtUtcMinusFive", {2026, 12, 23, 12, 0, 0}, -5 * TICKSPERHOUR, -8584035616854775808LL},
    {"FirstHourBeforeUtcStarts", {1, 1, 1, 1, 0, 0}, 3 * TICKSPERHOUR, -4611686090427387904LL},
};

TEST(DateTimeBinaryTest, KnownLocalTimesHaveTheirStoredForm) {
  for (const auto& value : KNOWNVALUES) {
    SCOPED_TRACE(value.name);
    const ManualClock clock = ClockAtOffset(value.offsetTicks);
    const LocalDateTime local = LocalDateTime::FromCivil(value.local);
    EXPECT_EQ(DateTimeBinary::ToBinary(local, clock), value.binary);
    EXPECT_EQ(DateTimeBinary::ToText(local, clock), std::to_string(value.binary));
    EXPECT_EQ(DateTimeBinary::FromBinary(value.binary, clock), local);
    EXPECT_EQ(DateTimeBinary::FromText(std::to_string(value.binary), clock), local);
  }
}

TEST(DateTimeBinaryTest, EveryDateTimeReadsBackAtEveryOffset) {
  const std::vector<std::int64_t> offsets{
      -12 * TICKSPERHOUR, -5 * TICKSPERHOUR,     0,
      3 * TICKSPERHOUR,   11 * TICKSPERHOUR / 2, 14 * TICKSPERHOUR};
  const std::vector<std::int64_t> ticks{
      0,
      1,
      TICKSPERHOUR - 1,
      platform::TICKSPERDAY,
      LocalDateTime::FromCivil({1970, 1, 1, 0, 0, 0}).Ticks(),
      LocalDateTime::FromCivil({2026, 3, 29, 2, 30, 0}).Ticks() + 1234567,
      LocalDateTime::MAXTICKS - platform::TICKSPERDAY,
  };
  for (const std::int64_t offset : offsets) {
    const ManualClock clock = ClockAtOffset(offset);
    for (const std::int64_t tick : ticks) {
      SCOPED_TRACE(std::to_string(offset) + " " + std::to_string(tick));
      const std::int64_t binary = DateTimeBinary::ToBinary(LocalDateTime(tick), clock);
      EXPECT_LT(binary, 0);
      EXPECT_EQ(DateTimeBinary::FromBinary(binary, clock), LocalDateTime(tick));
    }
  }
}

TEST(DateTimeBinaryTest, TextThatIsNotADecimalIntegerReadsAsNothing) {
  const ManualClock clock = ClockAtOffset(0);
  for (const char* text : {"", "yesterday", "-858403590485477580x", " -8584035904854775808",
                           "-8584035904854775808 ", "1.5", "-99999999999999999999", "0x10"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DateTimeBinary::FromText(text, clock), std::nullopt);
  }
}

TEST(DateTimeBinaryTest, ValuesOutsideTheYearsOneToNineThousandReadAsNothing) {
  // A UTC time in the first hours, read where the offset is zero or negative, lands before
  // 0001-01-01; the last instant read at UTC+14 lands after 9999.
  const std::int64_t beforeStart = -4611686090427387904LL;
  EXPECT_EQ(DateTimeBinary::FromBinary(beforeStart, ClockAtOffset(0)), std::nullopt);
  const ManualClock east = ClockAtOffset(14 * TICKSPERHOUR);
  const std::int64_t last = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(LocalDateTime::MAXTICKS) | 0x8000'0000'0000'0000ULL);
  EXPECT_EQ(DateTimeBinary::FromBinary(last, east), std::nullopt);
  EXPECT_EQ(DateTimeBinary::FromBinary(last, ClockAtOffset(0)),
            LocalDateTime(LocalDateTime::MAXTICKS));
}

}  // namespace
