#pragma once

#include <functional>
#include <string_view>

namespace pdv::core {

// The diagnostic log: plain lines to the console by default. The application routes them to its
// logging categories. Never pass a token, a password or an activation code.
using LogSink = std::function<void(std::string_view category, std::string_view line)>;

void setLogSink(LogSink sink);
void logLine(std::string_view category, std::string_view line);

} // namespace pdv::core
