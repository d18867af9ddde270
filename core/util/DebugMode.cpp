/*
 * Answers whether debug is on and which log severities pass, from two text resources cached in one
 * shared state. Each public query locks that state, runs the one-time initialisation, then goes
 * through a Read function that returns the cached value or tries the resource again. The
 * initialisation also passes the level to ChangedLogMode, which switches the engine's log on or
 * off.
 */
#include "core/util/DebugMode.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace tilehop {

namespace Varel {
namespace {

struct DebugState {
    // Recursive because IsDebug and LogType hold it while EnsureInitialized calls ChangedLogMode,
    // which locks it again on the same thread.
    std::recursive_mutex mutex;
    bool classInitialized = false;
    bool initializedDebug = false;
    bool initializedLog = false;
    bool active = false;
    DebugMode::LOG logType = DebugMode::LOG::None;
};

DebugState& State() {
    static DebugState s;
    return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal 32-bit integer with optional sign and surrounding white space; nothing else.
std::optional<int> ParseInt32(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    std::string core = text.substr(begin, end - begin);
    if (core.empty()) return std::nullopt;
    // A sign needs at least one digit after it: " -3\n" trims to "-3" and gives -3, while "+"
    // alone and "4x" give nullopt.
    size_t digits = (core[0] == '+' || core[0] == '-') ? 1 : 0;
    if (digits == core.size()) return std::nullopt;
    for (size_t i = digits; i < core.size(); ++i)
        if (core[i] < '0' || core[i] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(core.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

bool ReadIsDebug(DebugState& s) {
    if (s.initializedDebug) return s.active;
    std::optional<std::string> text = engine::Resources::LoadText("debugMode");
    if (text) {
        s.active = *text == "1";
        // Set only when the text was found, so a missing resource leaves the flag clear and the
        // next call looks again.
        s.initializedDebug = true;
    } else {
        s.active = false;
    }
    return s.active;
}

DebugMode::LOG ReadLogType(DebugState& s) {
    if (s.initializedLog) return s.logType;
    std::optional<std::string> text = engine::Resources::LoadText("logMode");
    if (!text) {
        s.logType = DebugMode::LOG::None;
        return s.logType;
    }
    std::optional<int> value = ParseInt32(*text);
    if (!value) {
        // Still written: the engine's log is switched off only once the level is applied.
        engine::Log::Warning("The logMode resource does not hold a number; logging is off");
    }
    // Text that is present but not a number is cached as 0 (None), so the warning is not repeated
    // on later reads.
    s.logType = static_cast<DebugMode::LOG>(value.value_or(0));
    s.initializedLog = true;
    return s.logType;
}

bool Admits(DebugMode::LOG level, DebugMode::LOG log) {
    // A level admits its own severity and those numbered below it: Warning (3) admits Error (2)
    // but not Log (4). None is ruled out first, since 0 >= 0 would otherwise admit a severity of
    // None.
    return level != DebugMode::LOG::None && static_cast<int>(level) >= static_cast<int>(log);
}

}  // namespace

// Runs once before the first use of any member: reads both resources and applies the level.
static void EnsureInitialized(DebugState& s, void (*apply)(DebugMode::LOG)) {
    if (s.classInitialized) return;
    // Later calls stop at this flag; retrying a missing resource is left to the Read functions.
    s.classInitialized = true;
    s.initializedDebug = false;
    s.initializedLog = false;
    s.active = false;
    s.active = ReadIsDebug(s);
    apply(ReadLogType(s));
}

bool DebugMode::IsDebug() {
    DebugState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    EnsureInitialized(s, &DebugMode::ChangedLogMode);
    return ReadIsDebug(s);
}

DebugMode::LOG DebugMode::LogType() {
    DebugState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    EnsureInitialized(s, &DebugMode::ChangedLogMode);
    return ReadLogType(s);
}

bool DebugMode::LogLevel(LOG log) { return Admits(LogType(), log); }

void DebugMode::ChangedLogMode(LOG log) {
    DebugState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.logType = log;
    // Exception is the lowest severity above None, so the engine's log is on for any level of 1 or
    // more.
    engine::Log::SetEnabled(Admits(log, LOG::Exception));
}

void DebugMode::ResetForTests() {
    DebugState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.classInitialized = false;
    s.initializedDebug = false;
    s.initializedLog = false;
    s.active = false;
    s.logType = LOG::None;
    engine::Log::SetEnabled(true);
}

}  // namespace Varel

}  // namespace tilehop
