#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace pdv::app {
class Navigator;
}

// The booking form's picker fields: a caption above a field that opens the program's picker. Each
// shows the value it was created with and then its own last choice, and tells its owner of every
// choice through the callback.
namespace pdv::app::agenda {

// "Data de Agendamento": the date as dd/MM/yyyy; a tap (or Enter, Space) opens the program's date
// picker on it, from 1 January 2000 to 1 January 2100.
class BookingDateField : public QWidget {
    Q_OBJECT
public:
    BookingDateField(Navigator& navigator, QDate initial, std::function<void(QDate)> picked,
                     QWidget* parent = nullptr);

    QDate date() const { return date_; }
    QPushButton* field() const { return field_; }

private:
    void open();

    Navigator& navigator_;
    QDate date_;
    std::function<void(QDate)> picked_;
    QPushButton* field_;
};

// "Horário de Agendamento": the time as HH:mm; a tap opens the program's time picker on it.
class BookingTimeField : public QWidget {
    Q_OBJECT
public:
    BookingTimeField(Navigator& navigator, QTime initial, std::function<void(QTime)> picked,
                     QWidget* parent = nullptr);

    QTime time() const { return time_; }
    QPushButton* field() const { return field_; }

private:
    void open();

    Navigator& navigator_;
    QTime time_;
    std::function<void(QTime)> picked_;
    QPushButton* field_;
};

// "Duração do Agendamento": a drop-down of the 43 durations (00:15 to 12:00). A value that is not
// among them shows as no selection.
class BookingDurationField : public QWidget {
    Q_OBJECT
public:
    BookingDurationField(int initialMinutes, std::function<void(int)> chosen,
                         QWidget* parent = nullptr);

    // The chosen minutes; nullopt while nothing is selected.
    std::optional<int> minutes() const;
    QComboBox* box() const { return box_; }

private:
    QComboBox* box_;
    std::function<void(int)> chosen_;
};

} // namespace pdv::app::agenda
