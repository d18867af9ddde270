/*
 * Filters the game's log messages and forwards the admitted ones to the engine's log. A message
 * passes when the static switch of its severity is on and DebugMode admits the level; both
 * exception overloads share the error switch but ask for a level of their own. The Color overload
 * turns the colour into hex text and hands over to the text-colour overload, which builds the
 * tagged line.
 */
#include "core/util/Logger.h"

#include <string>

#include "core/util/DebugMode.h"
#include "core/util/RichTextUtils.h"
#include "engine/core/Log.h"

namespace tilehop {

using Varel::DebugMode;

bool Logger::enabledLog = true;
bool Logger::enabledError = true;
bool Logger::enabledWarning = true;

void Logger::Log(std::string_view msg) {
    if (enabledLog && DebugMode::LogLevel(DebugMode::LOG::Log)) engine::Log::Info(msg);
}

void Logger::LogWarning(std::string_view msg) {
    if (enabledWarning && DebugMode::LogLevel(DebugMode::LOG::Warning)) engine::Log::Warning(msg);
}

void Logger::LogError(std::string_view msg) {
    if (enabledError && DebugMode::LogLevel(DebugMode::LOG::Error)) engine::Log::Error(msg);
}

void Logger::LogException(const std::exception& exception) {
    if (enabledError && DebugMode::LogLevel(DebugMode::LOG::Exception)) engine::Log::Exception(exception.what());
}

void Logger::LogException(std::string_view what) {
    if (enabledError && DebugMode::LogLevel(DebugMode::LOG::Exception)) engine::Log::Exception(what);
}

void Logger::Log(std::string_view msg, std::string_view color) {
    // Checked first so that no text is built when the message would be dropped.
    if (!(enabledLog && DebugMode::LogLevel(DebugMode::LOG::Log))) return;
    std::string text;
    // The fixed tag parts take 8 + 1 + 8 = 17 characters, so the reserve holds the whole line.
    text.reserve(msg.size() + color.size() + 18);
    text += "<color=#";
    text += color;
    text += ">";
    text += msg;
    text += "</color>";
    engine::Log::Info(text);
}

void Logger::Log(std::string_view msg, const engine::Color& c) {
    if (!(enabledLog && DebugMode::LogLevel(DebugMode::LOG::Log))) return;
    Log(msg, RichTextUtils::ToHex(c));
}

unsigned char Logger::ToByte(float f) { return RichTextUtils::ToByte(f); }

}  // namespace tilehop
