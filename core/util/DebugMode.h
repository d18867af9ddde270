#pragma once
namespace tilehop {

// The debug switch and the log level, read once from the shipped text resources
// "debugMode" and "logMode". Without the resources debug is off and nothing is logged;
// while a resource is missing every read looks for it again.
namespace Varel {

class DebugMode {
  public:
    // The log level. Numbers outside the named ones are kept as read: above Log admits
    // everything, below None admits nothing.
    enum class LOG : int {
        None = 0,
        Exception = 1,
        Error = 2,
        Warning = 3,
        Log = 4,
    };

    // True exactly when the "debugMode" resource's whole text is "1".
    static bool IsDebug();
    // The level from the "logMode" resource (None when it is missing or not a number).
    static LOG LogType();
    // Whether the current level admits messages of the severity log.
    static bool LogLevel(LOG log);

    // Forgets everything read so the next use starts over as at program start, and switches
    // the engine's log back on (for tests that change the resource folder).
    static void ResetForTests();

  private:
    // Sets the level and switches the engine's log on exactly when exceptions are admitted.
    static void ChangedLogMode(LOG log);
};

}  // namespace Varel

}  // namespace tilehop
