#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace pdv::app {

class KavrinPDV;

// Options of the measuring runs (bench/startup.py); the program takes them off its arguments.
//   --exit-after-first-paint         quit once the sign-in window has been painted
//   --sign-in-and-exit EMAIL PASS    sign in (choosing the first unit when asked), quit once the
//                                    shell has been painted
struct StartupProbeOptions {
    bool exitAfterFirstPaint = false;
    std::optional<std::pair<QString, QString>> signIn;
    QStringList remaining; // the other arguments, program name excluded
};

StartupProbeOptions readStartupProbeOptions(const QStringList& arguments);

// Drives the application as the options say and prints "first-paint-ms N" / "shell-paint-ms N"
// (milliseconds since `startedAtMs` of the process clock) before quitting.
void startStartupProbe(KavrinPDV& application, const StartupProbeOptions& options,
                       qint64 startedAtMs);

} // namespace pdv::app
