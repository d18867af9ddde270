#pragma once
// The engine's log: four severities, one global switch, and pluggable sinks.
// Messages go to stderr by default; tests add a capture sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error, Exception };

const char* ToString(LogSeverity s);

struct LogEntry {
    LogSeverity severity;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(LogSeverity, std::string_view)>;

    static void Info(std::string_view msg) { Write(LogSeverity::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogSeverity::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogSeverity::Error, msg); }
    // An exception: its message and, when known, a stack or context text.
    static void Exception(std::string_view msg, std::string_view stack = {});
    static void Write(LogSeverity severity, std::string_view msg);

    // The global switch; when off, nothing reaches any sink.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Returns an id for RemoveSink. The console sink (stderr) is installed at start.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
};

// Captures every entry while alive (for tests). Entries are kept in order.
class LogCapture {
  public:
    explicit LogCapture(bool muteConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogSeverity severity, std::string_view text) const;
    size_t Count(LogSeverity severity) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    int id_;
    bool restoreConsole_;
};

}  // namespace engine
