/*
 * Two picker dialogs that share a Cancelar/OK row made by actionRow: a calendar in Brazilian
 * Portuguese, and a pair of hour and minute combo boxes. Each confirm reads the choice, accepts
 * the dialog, then hands the value to its callback. A confirm after the dialog has finished does
 * nothing.
 */
#include "app/components/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Cancel is wired to reject here. OK is handed back through `ok` so each dialog can connect it to
// its own confirm.
QHBoxLayout* actionRow(QWidget* parent, QPushButton*& ok, Dialog* dialog) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), parent);
    cancel->setProperty("role", "text");
    ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setProperty("role", "primary");
    ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &Dialog::reject);
    return row;
}

} // namespace

DatePickerDialog::DatePickerDialog(QDate initial, QDate minimum, QDate maximum,
                                   std::function<void(QDate)> picked, QWidget* parent)
    : Dialog(parent), calendar_(new QCalendarWidget(this)), picked_(std::move(picked)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    calendar_->setDateRange(minimum, maximum);
    // An invalid initial date opens on the maximum; a valid one is clamped into range. For
    // example, an initial 01/06/2099 with maximum 01/01/2030 opens on 01/01/2030.
    calendar_->setSelectedDate(initial.isValid() ? qBound(minimum, initial, maximum) : maximum);
    calendar_->setMinimumSize(320, 260);
    layout->addWidget(calendar_);
    layout->addLayout(actionRow(this, ok_, this));
    connect(ok_, &QPushButton::clicked, this, &DatePickerDialog::confirm);
    // The calendar's activated signal (a double click or Enter on a day) confirms just as OK does.
    connect(calendar_, &QCalendarWidget::activated, this, &DatePickerDialog::confirm);
    setFocusProxy(calendar_);
}

void DatePickerDialog::confirm() {
    // Once the dialog is finished, a second trigger, such as OK after activated, does not call the
    // callback again.
    if (isFinished())
        return;
    const QDate date = calendar_->selectedDate();
    accept();
    if (picked_)
        picked_(date);
}

TimePickerDialog::TimePickerDialog(QTime initial, std::function<void(QTime)> picked,
                                   QWidget* parent)
    : Dialog(parent), hours_(new QComboBox(this)), minutes_(new QComboBox(this)),
      picked_(std::move(picked)) {
    // An invalid initial time falls back to 08:00.
    if (!initial.isValid())
        initial = QTime(8, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* row = new QHBoxLayout;
    for (int h = 0; h < 24; ++h)
        hours_->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), h);
    for (int m = 0; m < 60; ++m) {
        // Minutes come in steps of 5, plus the initial minute when it is not one of them. So 08:07
        // lists 00, 05, 07, 10 and so on, and findData below finds the initial minute.
        if (m % 5 == 0 || m == initial.minute())
            minutes_->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    }
    hours_->setCurrentIndex(hours_->findData(initial.hour()));
    minutes_->setCurrentIndex(minutes_->findData(initial.minute()));
    for (auto* box : {hours_, minutes_})
        box->setMinimumHeight(36);
    row->addWidget(hours_);
    row->addWidget(new QLabel(QStringLiteral(":"), this));
    row->addWidget(minutes_);
    layout->addLayout(row);
    layout->addLayout(actionRow(this, ok_, this));
    connect(ok_, &QPushButton::clicked, this, &TimePickerDialog::confirm);
    setFocusProxy(hours_);
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
    // Return and Enter confirm here directly instead of going on to the base dialog's key
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
        return;
    }
    Dialog::keyPressEvent(event);
}

void TimePickerDialog::confirm() {
    if (isFinished())
        return;
    // The time is built from the combo boxes' numeric data, not from their zero-padded texts.
    const QTime time(hours_->currentData().toInt(), minutes_->currentData().toInt());
    accept();
    if (picked_)
        picked_(time);
}

} // namespace pdv::app
