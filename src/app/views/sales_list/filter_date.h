#pragma once

#include "app/components/day_field.h"

namespace pdv::app::sales_list {

// The sales list's date field: titled "Data de Venda", days from 1 January 2000 up to today, so
// no future day can be picked.
class FilterDate : public DayField {
    Q_OBJECT
public:
    using Picked = std::function<void(QDate day)>;

    FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent = nullptr);
};

} // namespace pdv::app::sales_list
