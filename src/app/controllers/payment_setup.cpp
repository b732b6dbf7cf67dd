/*
 * Builds the PaymentSetup from the AppContext's fiscal and printing settings, filling empty ones
 * with defaults, and supplies the clock helpers used by sale completion: the local wall-clock time
 * as a core::DateTime, and epoch seconds for now or for a given date-time.
 */
#include "app/controllers/payment_setup.h"

#include "app/application/app_context.h"
#include "core/files/utf8_path.h"
#include "core/print/spooler.h"
#include "core/sale/sale_completion.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace pdv::app {

PaymentSetup paymentSetup(const AppContext& context) {
    std::string dataDir = context.fiscal.dataDir;
    // An unset data directory falls back to Qt's per-user writable application-data location.
    if (dataDir.empty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    std::string spooler = context.printing.spooler;
    if (spooler.empty())
        spooler = core::print::defaultSpoolerKind();
    // The library location pairs the process's current working directory with the configured SAT
    // library folder. localNow is handed over uncalled, so the time is read at each use rather
    // than here.
    return {.environment = context.fiscal.environment,
            .library = {QDir::currentPath().toStdString(), context.fiscal.satLibraryDir},
            .printing = {spooler, context.printing.folder, localNow},
            .fiscalDir = core::utf8Path(dataDir)};
}

core::DateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {.year = now.date().year(),
            .month = now.date().month(),
            .day = now.date().day(),
            .hour = now.time().hour(),
            .minute = now.time().minute(),
            .second = now.time().second(),
            .microsecond = now.time().msec() * 1000};
}

std::int64_t nowInstant() {
    return QDateTime::currentSecsSinceEpoch();
}

std::int64_t instantOf(const core::DateTime& value) {
    // A UTC value goes straight to epoch arithmetic. Any other value is read as local time in the
    // machine's time zone, and its microseconds are dropped, so the result is in whole seconds.
    if (value.utc)
        return core::epochSecondsOfUtc(value);
    const QDateTime local(QDate(value.year, value.month, value.day),
                          QTime(value.hour, value.minute, value.second), Qt::LocalTime);
    return local.toSecsSinceEpoch();
}

} // namespace pdv::app
