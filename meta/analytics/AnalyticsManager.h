#pragma once
// The older analytics wrapper: nothing calls it and it sends nothing. It remembers in the
// preference store which events and parameter values were already logged, under
// "Analytics_" + name or "Analytics_" + name + "." + parameter. Every change is written at
// once.
#include <string>

namespace tilehop {

class AnalyticsManager {
  public:
    static constexpr const char* kPrefix = "Analytics_";

    // Stores "EXISTS" under "Analytics_" + name when that key holds no string yet.
    static void CheckedLogEvent(const std::string& name);
    static void CheckedLogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue);
    // Stores the value under "Analytics_" + name + "." + parameterName when the stored
    // string is missing or different; otherwise logs that it was already sent.
    static void LogEventOnlyIfChanged(const std::string& name, const std::string& parameterName,
                                      const std::string& parameterValue);
    // Adds incrementedBy to the integer stored under that key (incrementedBy alone when
    // nothing is stored).
    static void LogIncrementedEvent(const std::string& name, const std::string& parameterName, int incrementedBy);
    // significance × ⌊value / significance⌋; value itself for a significance of 0.
    static int RoundDown(int value, int significance);
};

}  // namespace tilehop
