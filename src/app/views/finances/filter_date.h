#pragma once

#include <QDate>
#include <QFrame>
#include <functional>

class QPushButton;

namespace pdv::app {

class Navigator;

namespace finances {

// The entries page's date field: a grey-bordered box titled "Data do Lançamento" with the day as
// "dd/MM/yyyy" and a calendar icon. A click (or Enter/Space on it) opens the date picker on the
// field's day, from 1 January 2000 to 1 January 2100; a picked day is shown and reported as both
// start and end of the range; cancelling changes nothing.
class FilterDate : public QFrame {
    Q_OBJECT
public:
    using Picked = std::function<void(QDate start, QDate end)>;

    FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent = nullptr);

    QDate date() const { return date_; }
    QPushButton* button() const { return button_; }
    // Opens the picker.
    void open();

private:
    Navigator& navigator_;
    QDate date_;
    Picked picked_;
    QPushButton* button_;
};

} // namespace finances
} // namespace pdv::app
