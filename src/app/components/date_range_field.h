#pragma once

#include <QDate>
#include <QFrame>
#include <functional>

class QPushButton;

namespace pdv::app {

class Navigator;

// A date range field (the sales-per-professional report's): a grey-bordered box titled "Data de
// Venda" with the start and end days ("dd/MM/yyyy - dd/MM/yyyy") and a calendar icon. The start
// button opens the date picker on the start day; a picked start is stored and shown, and the picker
// opens again at once on the end day. The end button opens the picker on the end day. Every picked
// end is stored and reported with the stored start; cancelling the end picker leaves a new start
// shown but not reported. The end picker starts at the start day, so a range never ends before it
// begins. Days from 1 January 2000 to 1 January 2100.
class DateRangeField : public QFrame {
    Q_OBJECT
public:
    using Picked = std::function<void(QDate start, QDate end)>;

    DateRangeField(Navigator& navigator, QDate start, QDate end, Picked picked,
                   QWidget* parent = nullptr);

    QDate start() const { return start_; }
    QDate end() const { return end_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* endButton() const { return endButton_; }

    void openStart();
    void openEnd();

private:
    void refreshTexts();

    Navigator& navigator_;
    QDate start_;
    QDate end_;
    Picked picked_;
    QPushButton* startButton_;
    QPushButton* endButton_;
};

} // namespace pdv::app
