/*
 * A one-day field: a dateBox holding a dateButton and a calendar icon. A click pushes a
 * DatePickerDialog on the navigator, and a picked day updates the shown text and is passed to
 * `picked`.
 */
#include "app/components/day_field.h"

#include "app/async/guarded.h"
#include "app/components/date_box.h"
#include "app/components/date_picker_dialog.h"
#include "app/navigation/navigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

DayField::DayField(Navigator& navigator, const QString& title, const QString& tooltip,
                   QDate initial, QDate minimum, std::function<QDate()> maximum,
                   std::function<void(QDate)> picked, QWidget* parent)
    : QFrame(parent), navigator_(navigator), date_(initial), minimum_(minimum),
      maximum_(std::move(maximum)), picked_(std::move(picked)), button_(dateButton(this, tooltip)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = nullptr;
    layout->addWidget(dateBox(this, title, row));
    row->addWidget(button_);
    row->addWidget(calendarIcon(this));
    button_->setText(dateFieldText(date_));
    connect(button_, &QPushButton::clicked, this, &DayField::open);
}

void DayField::open() {
    navigator_.push(
        new DatePickerDialog(date_, minimum_, maximum_(), guarded(this, [this](QDate date) {
                                 date_ = date;
                                 button_->setText(dateFieldText(date_));
                                 if (picked_)
                                     picked_(date);
                             })));
}

} // namespace pdv::app
