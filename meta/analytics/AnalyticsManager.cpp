/*
 * Keeps a memory of logged events in the preference store, so that a repeat can be told from a
 * first occurrence. Each method builds a key from the event name, reads what is stored there, and
 * writes and saves only when something is to be changed. RoundDown stands apart and touches no
 * stored state.
 */
#include "meta/analytics/AnalyticsManager.h"

#include <cmath>
#include <limits>

#include "core/util/Logger.h"
#include "engine/io/Preferences.h"

namespace tilehop {

namespace {

// Passed as the default when reading, so getting it back means that the key holds no string.
constexpr const char* kMissing = "notExists";

std::string Key(const std::string& name, const std::string& parameterName) {
    return std::string(AnalyticsManager::kPrefix) + name + "." + parameterName;
}

}  // namespace

void AnalyticsManager::CheckedLogEvent(const std::string& name) {
    const std::string key = std::string(kPrefix) + name;
    if (engine::Preferences::GetString(key, kMissing) != kMissing) return;
    engine::Preferences::SetString(key, "EXISTS");
    engine::Preferences::Save();
}

void AnalyticsManager::CheckedLogEvent(const std::string& name, const std::string&, const std::string&) {
    // The parameter plays no part: the event counts as logged once per name, whatever its values.
    CheckedLogEvent(name);
}

void AnalyticsManager::LogEventOnlyIfChanged(const std::string& name, const std::string& parameterName,
                                             const std::string& parameterValue) {
    const std::string key = Key(name, parameterName);
    if (engine::Preferences::GetString(key, kMissing) == parameterValue) {
        Logger::Log("Analytics: " + name + " " + parameterName + " = " + parameterValue + " was already sent",
                    engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
        return;
    }
    engine::Preferences::SetString(key, parameterValue);
    engine::Preferences::Save();
}

void AnalyticsManager::LogIncrementedEvent(const std::string& name, const std::string& parameterName,
                                           int incrementedBy) {
    const std::string key = Key(name, parameterName);
    const int stored = engine::Preferences::GetInt(key, -1);
    // The sum is made in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 instead
    // of overflowing.
    long long value = stored == -1 ? incrementedBy : static_cast<long long>(stored) + incrementedBy;
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
    engine::Preferences::SetInt(key, static_cast<int>(value));
    engine::Preferences::Save();
}

int AnalyticsManager::RoundDown(int value, int significance) {
    if (significance == 0) return value;
    // Floor rounds towards minus infinity: 17 by 5 gives 15 and -7 by 5 gives -10, where integer
    // division would give -5.
    return static_cast<int>(significance * std::floor(static_cast<double>(value) / significance));
}

}  // namespace tilehop
