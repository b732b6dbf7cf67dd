#pragma once

#include "app/components/bar_chart.h"
#include "core/reports/chart_series.h"

#include <QStringList>
#include <vector>

namespace pdv::app {

// The report pictures' bars from the core's series, with their texts in Brazilian forms
// ("R$ 1.234,50", "09h", "3 vendas", "39%").

// Sales per professional: services then products stacked, the total at the bar's end.
QStringList professionalPartNames();
std::vector<ChartBar> professionalChartBars(const std::vector<core::ProfessionalBar>& bars);

// The day in hours: the count under each column, the amount in its full text.
std::vector<ChartBar> hourChartBars(const std::vector<core::HourColumn>& columns);

// How a register was paid: one part per method with its amount and percent.
std::vector<ChartBar> methodChartBars(const std::vector<core::MethodShare>& shares);

} // namespace pdv::app
