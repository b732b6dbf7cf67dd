#include "app/views/finances/filter_date.h"

namespace pdv::app::finances {

// Adapts DayField to the entries page by reporting each picked day as a one-day range.
FilterDate::FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent)
    : DayField(
          navigator, QStringLiteral("Data do Lançamento"), QStringLiteral("Escolher o dia (F3)"),
          initial, QDate(2000, 1, 1), [] { return QDate(2100, 1, 1); },
          [picked = std::move(picked)](QDate day) {
              // With no callback given, picking a day changes only the field.
              if (picked)
                  picked(day, day);
          },
          parent) {}

} // namespace pdv::app::finances
