#pragma once

namespace pdv::app {

// Routes the core's diagnostic lines (pdv::core::logLine) to Qt logging: the line of category
// "session" goes out as an info message of the logging category "kavrin.session", so the usual
// QT_LOGGING_RULES can silence or keep each one. Safe to call more than once and from any thread.
void installLogBridge();

// Back to the core's own output (plain lines on the console).
void removeLogBridge();

} // namespace pdv::app
