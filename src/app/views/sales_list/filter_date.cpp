/*
 * Builds the sales list's date field on DayField with its title, F3 hint, earliest day and a clock
 * read for the latest.
 */
#include "app/views/sales_list/filter_date.h"

namespace pdv::app::sales_list {

// The upper bound is a callable, so today is read each time it is asked for.
FilterDate::FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent)
    : DayField(
          navigator, QStringLiteral("Data de Venda"), QStringLiteral("Escolher o dia (F3)"),
          initial, QDate(2000, 1, 1), [] { return QDate::currentDate(); }, std::move(picked),
          parent) {}

} // namespace pdv::app::sales_list
