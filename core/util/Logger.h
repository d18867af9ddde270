#pragma once
// The game's log. Each severity is written to the engine's log only when its switch is
// on and the configured log level (Varel::DebugMode) admits it.
#include <exception>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace tilehop {

class Logger {
  public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogException(const std::exception& exception);
    // An exception known only by its text (a failure caught at a file or parse boundary).
    static void LogException(std::string_view what);
    // "<color=#" + color + ">" + msg + "</color>"
    static void Log(std::string_view msg, std::string_view color);
    // The colour's red, green and blue channels as "{0:X2}{1:X2}{2:X2}"; alpha ignored.
    static void Log(std::string_view msg, const engine::Color& c);

    static bool enabledLog;
    static bool enabledError;
    static bool enabledWarning;

  private:
    static unsigned char ToByte(float f);
};

}  // namespace tilehop
