#pragma once
// Messages go to standard error, one line each. Tests capture them through
// a sink so that error paths can be checked by their text.
#include <functional>
#include <string>

namespace pr {

enum class LogLevel { Info, Warning, Error };

void logMessage(LogLevel level, const std::string& text);
inline void logInfo(const std::string& text) { logMessage(LogLevel::Info, text); }
inline void logWarning(const std::string& text) { logMessage(LogLevel::Warning, text); }
inline void logError(const std::string& text) { logMessage(LogLevel::Error, text); }

// Replaces the sink (nullptr restores standard error); returns the old one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

} // namespace pr
