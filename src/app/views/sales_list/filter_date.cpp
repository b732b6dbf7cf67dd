#include "app/views/sales_list/filter_date.h"

#include "app/async/guarded.h"
#include "app/components/date_picker_dialog.h"
#include "app/navigation/navigator.h"
#include "app/views/reports/date_box.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app::sales_list {

FilterDate::FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent)
    : QFrame(parent), navigator_(navigator), date_(initial), picked_(std::move(picked)),
      button_(dateButton(this, QStringLiteral("Escolher o dia (F3)"))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = nullptr;
    layout->addWidget(dateBox(this, QStringLiteral("Data de Venda"), row));
    row->addWidget(button_);
    row->addWidget(calendarIcon(this));
    button_->setText(dateFieldText(date_));
    connect(button_, &QPushButton::clicked, this, &FilterDate::open);
}

void FilterDate::open() {
    navigator_.push(new DatePickerDialog(date_, QDate(2000, 1, 1), QDate::currentDate(),
                                         guarded(this, [this](QDate date) {
                                             date_ = date;
                                             button_->setText(dateFieldText(date_));
                                             if (picked_)
                                                 picked_(date);
                                         })));
}

} // namespace pdv::app::sales_list
