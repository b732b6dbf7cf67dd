/*
 * Holds a start day and an end day and edits them through DatePickerDialogs pushed on the
 * navigator. Picking a start opens the end picker at once. Only a picked end reports both days
 * through `picked`.
 */
#include "app/components/date_range_field.h"

#include "app/async/guarded.h"
#include "app/components/date_box.h"
#include "app/components/date_picker_dialog.h"
#include "app/navigation/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// The fixed bounds for every picker this field opens.
const QDate kFirstDay(2000, 1, 1);
const QDate kLastDay(2100, 1, 1);

} // namespace

DateRangeField::DateRangeField(Navigator& navigator, QDate start, QDate end, Picked picked,
                               QWidget* parent)
    : QFrame(parent), navigator_(navigator), start_(start), end_(end), picked_(std::move(picked)),
      startButton_(dateButton(this, QStringLiteral("Data inicial (F3)"))),
      endButton_(dateButton(this, QStringLiteral("Data final"))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = nullptr;
    layout->addWidget(dateBox(this, QStringLiteral("Data de Venda"), row));
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setStyleSheet(QStringLiteral("border: none;"));
    row->addWidget(startButton_);
    row->addWidget(dash);
    row->addWidget(endButton_);
    row->addWidget(calendarIcon(this));
    refreshTexts();
    connect(startButton_, &QPushButton::clicked, this, &DateRangeField::openStart);
    connect(endButton_, &QPushButton::clicked, this, &DateRangeField::openEnd);
}

void DateRangeField::refreshTexts() {
    startButton_->setText(dateFieldText(start_));
    endButton_->setText(dateFieldText(end_));
}

void DateRangeField::openStart() {
    navigator_.push(
        new DatePickerDialog(start_, kFirstDay, kLastDay, guarded(this, [this](QDate date) {
                                 start_ = date;
                                 refreshTexts();
                                 openEnd();
                             })));
}

void DateRangeField::openEnd() {
    // The end picker's minimum is the start. It opens on the start when the stored end is earlier:
    // with start 10/05 and end 03/05 it opens on 10/05.
    navigator_.push(new DatePickerDialog(end_ < start_ ? start_ : end_, start_, kLastDay,
                                         guarded(this, [this](QDate date) {
                                             end_ = date;
                                             refreshTexts();
                                             // The stored start goes out with the new end, so a
                                             // start picked in an earlier picker is reported here.
                                             if (picked_)
                                                 picked_(start_, end_);
                                         })));
}

} // namespace pdv::app
