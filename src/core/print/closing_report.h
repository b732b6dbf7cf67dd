#pragma once

#include "core/print/bytes.h"
#include "core/print/paper_size.h"
#include "core/text/date_time.h"

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core::print {

// What the cash register's closing report prints: who and when, the amounts as the backend
// computed them (decimal texts, read to the cent), and lines for the counted amount and the
// operator's signature. A register still open prints as its position ("POSIÇÃO DO CAIXA").
struct ClosingReport {
    std::string unitName;
    std::string cashierId;
    std::string operatorName;
    std::string openedAt; // "dd/MM/yyyy HH:mm"
    std::string closedAt; // empty while the register is open
    std::optional<std::string> startAmount;
    struct Method {
        std::string name;
        std::optional<std::string> total;

        bool operator==(const Method&) const = default;
    };
    std::vector<Method> payments;
    std::optional<std::string> salesTotal;
    std::optional<std::string> withdrawals;
    std::optional<std::string> topUps;
    std::optional<std::string> expenses;
    // The closing value: what a closed register was closed with, or the open one's current value.
    std::optional<std::string> closing;
    // Printed for a closed register only.
    std::optional<std::string> deposit;
    // The cash the drawer should hold (opening + cash kept − withdrawals − expenses + top-ups).
    std::optional<std::string> expectedCash;
    // The operator's notes; printed when not blank.
    std::string note;

    bool isClosed() const { return !closedAt.empty(); }
    bool operator==(const ClosingReport&) const = default;
};

// Under each payment method's total, its share of the sales as a text bar across the line
// ("#" taken, "." the rest) and its percent; the percents add up to 100.
// Lays the report out as ESC/POS bytes for the receipt printer, with the receipts' generator and
// styles. An amount that is absent or not a decimal text prints "-" (the report never invents a
// figure); only a character the printer cannot hold fails it, and then no byte is given.
class ClosingReportPrinter {
public:
    explicit ClosingReportPrinter(PaperSize paper = PaperSize::Mm80) : paper_(paper) {}

    std::expected<Bytes, std::string> bufferReport(const ClosingReport& report,
                                                   const DateTime& printedAt) const;

private:
    PaperSize paper_;
};

} // namespace pdv::core::print
