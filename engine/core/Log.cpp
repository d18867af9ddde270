/*
 * Sends each message to stderr and then to the registered sinks, with all settings in one shared
 * state behind one mutex. The global switch is tested first and stops both outputs; the console
 * flag affects stderr alone. LogCapture is a sink with a lifetime: it registers itself on
 * construction and collects entries until it is destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

const char* ToString(LogSeverity s) {
    switch (s) {
        case LogSeverity::Info: return "info";
        case LogSeverity::Warning: return "warning";
        case LogSeverity::Error: return "error";
        case LogSeverity::Exception: return "exception";
    }
    return "?";
}

void Log::Exception(std::string_view msg, std::string_view stack) {
    if (stack.empty()) {
        Write(LogSeverity::Exception, msg);
        return;
    }
    std::string text(msg);
    text += "\n";
    text += stack;
    Write(LogSeverity::Exception, text);
}

void Log::Write(LogSeverity severity, std::string_view msg) {
    LogState& s = State();
    // Sinks are copied under the lock and called after it is released. The mutex is not recursive,
    // so a sink that logs, or adds or removes a sink, would otherwise lock it twice.
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.enabled) return;
        if (s.console) {
            // A string_view need not end in a null character, so the length is passed along.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(severity), static_cast<int>(msg.size()), msg.data());
        }
        if (s.sinks.empty()) return;
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(severity, msg);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().enabled = enabled;
}

bool Log::Enabled() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids count up from 1 and are not handed out again after RemoveSink, so an old id can't remove
    // a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->first == id) {
            s.sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture(bool muteConsole) : restoreConsole_(false) {
    // Reading and clearing the flag under one lock keeps other threads from changing it in
    // between. The block ends before AddSink, which takes the same mutex. With nested captures the
    // inner one finds the console already off and leaves it off when it ends; the outer one turns
    // it back on.
    if (muteConsole) {
        std::lock_guard<std::mutex> lock(State().mutex);
        restoreConsole_ = State().console;
        State().console = false;
    }
    id_ = Log::AddSink([this](LogSeverity sev, std::string_view msg) { entries_.push_back({sev, std::string(msg)}); });
}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this capture, so it has to go before the entries do.
    Log::RemoveSink(id_);
    if (restoreConsole_) Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogSeverity severity, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.severity == severity && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogSeverity severity) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.severity == severity;
    return n;
}

}  // namespace engine
