/*
 * Turns the core's report series into ChartBar values for BarChart. Each builder makes one bar per
 * item and formats money through the core's money text. Beside the short value and detail texts,
 * each bar also gets a fuller sentence for screen readers.
 */
#include "app/components/chart_bars.h"

#include "core/text/money_text.h"

#include <algorithm>

namespace pdv::app {

namespace {

QString chartMoneyText(core::Cents cents) {
    return QString::fromStdString(core::moneyText(core::amountOf(cents)));
}

QString chartSalesCountText(std::int64_t count) {
    // One sale reads "1 venda"; any other count takes the plural, zero included, so 0 gives "0
    // vendas".
    return count == 1 ? QStringLiteral("1 venda") : QStringLiteral("%1 vendas").arg(count);
}

} // namespace

QStringList professionalPartNames() {
    return {QStringLiteral("Serviços"), QStringLiteral("Produtos")};
}

std::vector<ChartBar> professionalChartBars(const std::vector<core::ProfessionalBar>& bars) {
    std::vector<ChartBar> out;
    out.reserve(bars.size());
    for (const core::ProfessionalBar& bar : bars) {
        const QString name = QString::fromStdString(bar.name);
        const QString total = chartMoneyText(bar.total);
        // The parts go services then products, the same order as professionalPartNames, because
        // the chart stacks parts in the order of its part names.
        out.push_back({.label = name,
                       .parts = {bar.services, bar.products},
                       .valueText = total,
                       .detailText = chartSalesCountText(bar.salesCount),
                       .accessibleText = QStringLiteral("%1: %2 (serviços %3, produtos %4, %5)")
                                             .arg(name, total, chartMoneyText(bar.services),
                                                  chartMoneyText(bar.products),
                                                  chartSalesCountText(bar.salesCount))});
    }
    return out;
}

std::vector<ChartBar> hourChartBars(const std::vector<core::HourColumn>& columns) {
    std::vector<ChartBar> out;
    out.reserve(columns.size());
    for (const core::HourColumn& column : columns) {
        // The hour is zero-padded to two digits, so 9 gives "09h".
        const QString hour = QStringLiteral("%1h").arg(column.hour, 2, 10, QLatin1Char('0'));
        const QString amount = chartMoneyText(column.amount);
        // hour.chopped(1) drops the trailing "h", so for hour 9 the spoken text reads "Das 09h às
        // 09h59: ...".
        out.push_back({.label = hour,
                       .parts = {column.amount},
                       .valueText = amount,
                       .detailText = QString::number(column.count),
                       .accessibleText = QStringLiteral("Das %1 às %2h59: %3, %4")
                                             .arg(hour, hour.chopped(1),
                                                  chartSalesCountText(column.count), amount)});
    }
    return out;
}

std::vector<ChartBar> methodChartBars(const std::vector<core::MethodShare>& shares) {
    std::vector<ChartBar> out;
    out.reserve(shares.size());
    for (const core::MethodShare& share : shares) {
        const QString name = QString::fromStdString(share.name);
        const QString amount = chartMoneyText(share.amount);
        const QString percent = QStringLiteral("%1%").arg(share.percent);
        // A negative amount is clamped to zero in the part, because chart parts stay at or above
        // 0; the value text still shows the real amount.
        out.push_back({.label = name,
                       .parts = {std::max<core::Cents>(share.amount, 0)},
                       .valueText = amount,
                       .detailText = percent,
                       .accessibleText = QStringLiteral("%1: %2 (%3)").arg(name, amount, percent)});
    }
    return out;
}

} // namespace pdv::app
