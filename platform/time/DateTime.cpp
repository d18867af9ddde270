/*
 * Keeps a date and time as a count of 100 ns ticks since 0001-01-01 plus a kind, and converts it
 * to and from calendar fields, local time, a 64-bit binary form and text. The tick constructor
 * clamps to the valid range, so conversions that end in it cannot leave that range. Current time
 * and local offset come from a replaceable clock behind a mutex, with the system as fallback for
 * each function that is not set.
 */
#include "platform/time/DateTime.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 719'162;
// The binary form holds the ticks in the low 62 bits and the kind in the top two.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int kKindShift = 62;

int64_t Clamp(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

int64_t SystemUtcNowTicks() {
    using namespace std::chrono;
    // The system clock counts from 1970, so its nanoseconds are cut to whole ticks of 100 ns and
    // added to the ticks of that epoch.
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + since / 100;
}

int64_t SystemLocalOffsetTicks(int64_t utcTicks) {
    // Offsets only exist for times the C library can represent; clamp to its range.
    int64_t secs = (utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    // This is 0001-01-01 in Unix seconds: -719,162 days * 86,400.
    if (secs < -62'135'596'800LL) secs = -62'135'596'800LL;
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    // A failed lookup counts as offset 0, which makes local time equal to UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

struct ClockState {
    std::mutex mutex;
    DateTime::Clock clock;
};

ClockState& State() {
    // Built on first use, so the clock also works when called from the initialisation of another
    // static object.
    static ClockState s;
    return s;
}

int64_t UtcNowTicks() {
    std::function<int64_t()> f;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // The function is copied under the lock and called after its release. A clock function
        // that itself uses DateTime or SetClock would otherwise deadlock on this non-recursive
        // mutex.
        f = State().clock.utcNowTicks;
    }
    return f ? f() : SystemUtcNowTicks();
}

int64_t LocalOffset(int64_t utcTicks) {
    std::function<int64_t(int64_t)> f;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        f = State().clock.localOffsetTicks;
    }
    return f ? f(utcTicks) : SystemLocalOffsetTicks(utcTicks);
}

int64_t RoundTicks(double value) {
    // Out-of-range offsets end up clamped by the constructor.
    if (!(std::fabs(value) < 9.2e18)) return value < 0 ? INT64_MIN / 2 : INT64_MAX / 2;
    // Rounds to the nearest tick with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int64_t>(std::llround(value));
}

}  // namespace

void DateTime::SetClock(Clock clock) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().clock = std::move(clock);
}

void DateTime::ResetClock() { SetClock({}); }

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
    const bool valid = IsValidDate(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                       second >= 0 && second < 60;
    assert(valid && "DateTime: invalid calendar date or time");
    // With asserts compiled out, an invalid date leaves ticks_ at its default instead of computing
    // from bad fields.
    if (!valid) return;
    ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 keeps the table index in range, and no day number can be valid for such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Days since 0001-01-01 of a proleptic Gregorian date (era-based civil calendar).
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last, so month lengths before it do
    // not depend on the year. 1970-01-01 becomes year 1969, month index 10: era 4, yoe 369, doy
    // 306, doe 135,080. Then 4 * 146,097 + 135,080 - 719,468 = 0 days since 1970, and the result
    // is 719,162.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146'097 + doe - 719'468;
    return daysSince1970 + kDaysTo1970;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Reverses DaysFromCivil through the same March-based eras, so the two must change together.
    // Day 719,162 gives z 719,468, era 4, doe 135,080, yoe 369, doy 306 and mp 10, which is
    // 1970-01-01.
    const int64_t z = DayNumber() - kDaysTo1970 + 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: for doe 146,096 it gives 145,999 / 365 = 399, where 146,000 would give year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Year, Month and Day each run the whole conversion; code that needs all three should call Civil
// once, as ToString does.
int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

DateTime DateTime::UtcNow() { return DateTime(UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundTicks(seconds * static_cast<double>(TicksPerSecond)));
}

DateTime DateTime::AddHours(double hours) const {
    return AddTicks(RoundTicks(hours * static_cast<double>(TicksPerHour)));
}

DateTime DateTime::AddDays(double days) const { return AddTicks(RoundTicks(days * static_cast<double>(TicksPerDay))); }

DateTime DateTime::ToUniversalTime() const {
    // Whatever is not marked Utc is read as local time here, while ToLocalTime reads whatever is
    // not marked Local as UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is looked up at the UTC time nearest to this local time.
    const int64_t guess = ticks_ - LocalOffset(ticks_);
    return DateTime(ticks_ - LocalOffset(guess), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + LocalOffset(ticks_), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
    uint64_t ticks = static_cast<uint64_t>(ticks_);
    // Local values are stored as UTC ticks, so reading them under another offset keeps the instant
    // and changes the local clock time.
    if (kind_ == DateTimeKind::Local) ticks = static_cast<uint64_t>(ToUniversalTime().ticks_);
    return static_cast<int64_t>((ticks & kTicksMask) | (static_cast<uint64_t>(kind_) << kKindShift));
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    const int kind = static_cast<int>(bits >> kKindShift);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Top bits of 2 or 3 mean UTC ticks to be shown as local time; 0 and 1 are taken as the kind
    // with the ticks unchanged.
    if (kind >= 2) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, static_cast<DateTimeKind>(kind));
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    // Writes the 19-character form TryParse accepts; the kind and fractions of a second are not
    // kept.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // yyyy-MM-dd HH:mm:ss: 19 characters, separators at fixed places.
    if (text.size() != 19) return std::nullopt;
    static constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A 'd' in the pattern stands for one digit and any other character must match itself, so
        // number() below can rely on digits.
        if (kPattern[i] == 'd' ? (c < '0' || c > '9') : c != kPattern[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t count) {
        int value = 0;
        for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Checked before constructing because the constructor asserts on bad fields. "2023-02-29
    // 10:00:00" fits the pattern but fails here, as that February has 28 days.
    if (year < 1 || !IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

}  // namespace platform
