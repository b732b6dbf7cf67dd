#pragma once

#include "app/navigation/dialog.h"

#include <QDate>
#include <QTime>
#include <functional>

class QCalendarWidget;
class QComboBox;
class QPushButton;

namespace pdv::app {

// The program's date picker: a calendar on the given date, limited to [minimum, maximum], with
// "Cancelar" and "OK". A picked date (OK, Enter or a double click on a day) reaches `picked`;
// cancelling (the button, Escape or a click outside) changes nothing. Every date field of the
// program opens this one.
class DatePickerDialog : public Dialog {
    Q_OBJECT
public:
    DatePickerDialog(QDate initial, QDate minimum, QDate maximum, std::function<void(QDate)> picked,
                     QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return ok_; }

private:
    void confirm();

    QCalendarWidget* calendar_;
    QPushButton* ok_;
    std::function<void(QDate)> picked_;
};

// The program's time-of-day picker: hours and minutes (every 5 minutes, and the initial minute),
// with "Cancelar" and "OK"; Enter confirms, Escape cancels.
class TimePickerDialog : public Dialog {
    Q_OBJECT
public:
    TimePickerDialog(QTime initial, std::function<void(QTime)> picked, QWidget* parent = nullptr);

    QComboBox* hours() const { return hours_; }
    QComboBox* minutes() const { return minutes_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    QComboBox* hours_;
    QComboBox* minutes_;
    QPushButton* ok_;
    std::function<void(QTime)> picked_;
};

} // namespace pdv::app
