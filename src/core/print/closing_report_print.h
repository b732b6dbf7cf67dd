#pragma once

#include "core/print/bytes.h"
#include "core/print/closing_report.h"
#include "core/print/printer_controller.h"
#include "core/print/spooler.h"

namespace pdv::core::print {

inline constexpr std::string_view kReportPrintedMessage = "Relatório de caixa impresso.";

// How a closing report ended, with the bytes that were laid out (for a preview on screen); no
// bytes when the layout failed.
struct ReportPrint {
    PrintOutcome outcome;
    Bytes bytes;
};

// Lays the report out at `printedAt` and sends it raw to "PRINTER_KAVRIN" as one document through
// the spooler. Blocking: the application runs it on its device worker.
ReportPrint printClosingReport(Spooler& spooler, const ClosingReport& report,
                               const DateTime& printedAt);

} // namespace pdv::core::print
