// The report pictures for a month of 3,000 sales: from the records the tables hold to the three
// charts painted (the series computed in the core, the bars with their texts, one paint of each
// chart at 1024x768 proportions). Aim: within one frame (16 ms). Every repetition's time is
// kept, so the median and the worst are reported.
#include "app/components/bar_chart.h"
#include "app/components/chart_bars.h"
#include "core/models/sale.h"
#include "core/models/sale_per_professional.h"
#include "core/reports/chart_series.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace pdv;

// Sales per month; each iteration of the charts benchmark rebuilds its series from all of them.
constexpr int monthSales = 3000;
// With 3,000 sales dealt round-robin over 12 rows, each professional gets exactly 250 sales.
constexpr int professionalCount = 12;

std::vector<core::Sale> monthOfSales() {
    std::vector<core::Sale> sales;
    sales.reserve(monthSales);
    for (int i = 0; i < monthSales; ++i) {
        core::Sale sale;
        sale.id = 1000 + i;
        // Day of month runs 1 to 30 and hour 8 to 20, since (i * 7) % 13 is 0 to 12; for i = 5
        // that is day 6 at 17:55.
        sale.createdAt = core::DateTime{2026, 3, 1 + i % 30, 8 + (i * 7) % 13, (i * 11) % 60, 0};
        // Every 29th sale, starting at i = 0, is marked DELETED: 104 of the 3,000.
        sale.status = i % 29 == 0 ? "DELETED" : "DONE";
        // Totals span 20.00 to 419.99; for i = 11, 407 % 400 = 7 and 11 / 100.0 = 0.11 give 27.11.
        sale.total = 20.0 + (i * 37) % 400 + (i % 100) / 100.0;
        sales.push_back(std::move(sale));
    }
    return sales;
}

std::vector<core::SalePerProfessional> professionalsOf(const std::vector<core::Sale>& sales) {
    std::vector<core::SalePerProfessional> rows(professionalCount);
    // Each counter starts at zero so the loop below can add to it through the dereference.
    for (int p = 0; p < professionalCount; ++p)
        rows[std::size_t(p)] = {.salesCount = 0,
                                .servicesTotal = 0.0,
                                .productsTotal = 0.0,
                                .productsServicesTotal = 0.0,
                                .professionalName = "Profissional " + std::to_string(p + 1)};
    // Because 12 is a multiple of 3, all of a row's sales share i % 3: rows 0, 3, 6 and 9 collect
    // only product totals, and the other eight collect only service totals.
    for (std::size_t i = 0; i < sales.size(); ++i) {
        auto& row = rows[i % professionalCount];
        *row.salesCount += 1;
        *(i % 3 == 0 ? row.productsTotal : row.servicesTotal) += sales[i].total;
        *row.productsServicesTotal += sales[i].total;
    }
    return rows;
}

// Takes the 20 repetitions' times and reports the slowest; an empty list gives 0.
double worstOf(const std::vector<double>& times) {
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}

// The painter ends when this returns, so each chart finishes on the shared canvas before the next
// one starts.
void paintOnce(app::BarChart& chart, QImage& canvas) {
    QPainter painter(&canvas);
    chart.render(&painter);
}

void BM_ReportChartsFromMonthRecords(benchmark::State& state) {
    const auto sales = monthOfSales();
    const auto professionals = professionalsOf(sales);
    const std::vector<core::MethodAmount> methods = {{"Dinheiro", 4805012},
                                                     {"Cartão de Crédito", 5128034},
                                                     {"Cartão de Débito", 1620090},
                                                     {"PIX", 900011}};
    app::BarChart byProfessional(app::BarChart::Shape::Rows, QStringLiteral("Profissionais"));
    byProfessional.setPartNames(app::professionalPartNames());
    byProfessional.resize(420, 560);
    app::BarChart byHour(app::BarChart::Shape::Columns, QStringLiteral("Vendas por hora"));
    byHour.resize(980, 170);
    app::BarChart byMethod(app::BarChart::Shape::Split, QStringLiteral("Formas de pagamento"));
    byMethod.resize(560, 120);
    // 980 by 560 is the widest chart's width and the tallest chart's height, so any of the three
    // fits.
    QImage canvas(980, 560, QImage::Format_ARGB32_Premultiplied);
    // Each iteration recomputes the series and the bars from the records before painting, so the
    // time covers core, bars and paint together.
    for (auto _ : state) {
        byProfessional.setBars(app::professionalChartBars(core::professionalBars(professionals)));
        byHour.setBars(app::hourChartBars(core::hourColumns(sales)));
        byMethod.setBars(app::methodChartBars(core::methodShares(methods)));
        paintOnce(byProfessional, canvas);
        paintOnce(byHour, canvas);
        paintOnce(byMethod, canvas);
        // Reading the canvas keeps the three paints from being dropped as unused work.
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
// Twenty repetitions feed worstOf through the custom statistic, reported beside the library's
// mean, median and deviation.
BENCHMARK(BM_ReportChartsFromMonthRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(20)
    ->ComputeStatistics("worst", worstOf);

// The series alone (no painting): the core's share.
void BM_ReportSeriesOnly(benchmark::State& state) {
    const auto sales = monthOfSales();
    const auto professionals = professionalsOf(sales);
    for (auto _ : state) {
        // Only the hour and professional series are timed here; the payment-method shares are left
        // out.
        benchmark::DoNotOptimize(core::hourColumns(sales));
        benchmark::DoNotOptimize(core::professionalBars(professionals));
    }
}
BENCHMARK(BM_ReportSeriesOnly)->Unit(benchmark::kMicrosecond);

} // namespace
