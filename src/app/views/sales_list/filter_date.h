#pragma once

#include <QDate>
#include <QFrame>
#include <functional>

class QPushButton;

namespace pdv::app {

class Navigator;

namespace sales_list {

// The sales list's date field: an outlined field labelled "Data de Venda" showing its day as
// "dd/MM/yyyy" and a calendar icon. A click (or F3 on the screen) opens the date picker on the
// field's day, from 1 January 2000 up to today, so no future day can be picked; a picked day is
// shown and passed on; cancelling changes nothing.
class FilterDate : public QFrame {
    Q_OBJECT
public:
    using Picked = std::function<void(QDate day)>;

    FilterDate(Navigator& navigator, QDate initial, Picked picked, QWidget* parent = nullptr);

    QDate date() const { return date_; }
    QPushButton* button() const { return button_; }
    void open();

private:
    Navigator& navigator_;
    QDate date_;
    Picked picked_;
    QPushButton* button_;
};

} // namespace sales_list
} // namespace pdv::app
