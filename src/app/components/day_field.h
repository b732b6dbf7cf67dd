#pragma once

#include <QDate>
#include <QFrame>
#include <functional>

class QPushButton;

namespace pdv::app {

class Navigator;

// A date field of one day: a grey-bordered box titled `title` with the day as "dd/MM/yyyy" and a
// calendar icon. A click (or Enter/Space on it) opens the shared date picker on the field's day
// within [minimum, maximum()] (the maximum is asked at each opening, so "today" stays today); a
// picked day is shown and handed to `picked`; cancelling changes nothing. The areas' `FilterDate`s
// of one day are made of it.
class DayField : public QFrame {
    Q_OBJECT
public:
    DayField(Navigator& navigator, const QString& title, const QString& tooltip, QDate initial,
             QDate minimum, std::function<QDate()> maximum, std::function<void(QDate)> picked,
             QWidget* parent = nullptr);

    QDate date() const { return date_; }
    QPushButton* button() const { return button_; }
    void open();

private:
    Navigator& navigator_;
    QDate date_;
    QDate minimum_;
    std::function<QDate()> maximum_;
    std::function<void(QDate)> picked_;
    QPushButton* button_;
};

} // namespace pdv::app
