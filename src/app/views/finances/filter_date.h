#pragma once

#include "app/components/day_field.h"

namespace pdv::app::finances {

// The entries page's date field: titled "Data do Lançamento", days from 1 January 2000 to
// 1 January 2100; a picked day is reported as both start and end of the range.
class FilterDate : public DayField {
    Q_OBJECT
public:
    using Picked = std::function<void(QDate start, QDate end)>;

    FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent = nullptr);
};

} // namespace pdv::app::finances
