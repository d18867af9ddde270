#pragma once
// A calendar date-time counted in 100-nanosecond ticks since 0001-01-01 00:00 (proleptic
// Gregorian calendar), with a kind that says whether it is a UTC time, a local time or
// neither. The 64-bit binary form keeps the ticks in bits 0 to 61 and the kind in bits 62
// and 63; a local time is stored as its UTC ticks.
//
// The current time comes from a replaceable clock so that tests can fix "now" and the
// local offset.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // Where "now" comes from: the UTC time in ticks, and the local time's offset from UTC
    // (in ticks) at a given UTC time.
    struct Clock {
        std::function<int64_t()> utcNowTicks;
        std::function<int64_t(int64_t utcTicks)> localOffsetTicks;
    };
    // Replaces the clock; an empty function keeps the system's answer for that part.
    static void SetClock(Clock clock);
    static void ResetClock();

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar time; returns 0001-01-01 and asserts in debug builds for an invalid date.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();  // local time
    static DateTime Today() { return Now().Date(); }
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // Whole days since 0001-01-01 (2020-01-01 gives 737424).
    int64_t DayNumber() const { return ticks_ / TicksPerDay; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const { return static_cast<int>((DayNumber() + 1) % 7); }

    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
    DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // An unspecified time is taken as local by ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    int64_t ToBinary() const;
    // Kind 3 (not produced by ToBinary) is read as local.
    static DateTime FromBinary(int64_t data);

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Reads the ToString form back (kind Unspecified). Leading and trailing spaces are
    // allowed; anything else that is not exactly that form with a valid calendar time gives
    // none.
    static std::optional<DateTime> TryParse(std::string_view text);

    // Comparisons look at the ticks only, as the kinds are not converted.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  private:
    static int64_t DaysFromCivil(int year, int month, int day);
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
