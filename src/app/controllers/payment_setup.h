#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/print/receipt_job.h"
#include "core/sat/sat_service.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pdv::app {

struct AppContext;

// What a sale's completion takes from the installation, read from the AppContext (`fiscal`,
// `printing`) at each operation: the SAT values and library folder, the spooler (the platform's
// when none is set), and the folder of the fiscal documents (the user's application-data folder
// when none is set).
struct PaymentSetup {
    core::SatEnvironment environment;
    core::SatLibraryLocation library;
    core::print::ReceiptPrinting printing;
    std::filesystem::path fiscalDir;

    bool printsToDirectory() const { return printing.spoolerKind == "directory"; }
};
PaymentSetup paymentSetup(const AppContext& context);

// The local wall-clock time (documents, receipts).
core::DateTime localNow();
// Seconds since the epoch now, and of a date-time (a local one through the machine's time zone).
std::int64_t nowInstant();
std::int64_t instantOf(const core::DateTime& value);

} // namespace pdv::app
