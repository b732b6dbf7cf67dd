#pragma once

#include <QDate>
#include <QString>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pdv::app {

// The look shared by the report screens' date fields: a grey-bordered box with a small title on
// its top line, holding date buttons ("dd/MM/yyyy") and a calendar icon.
QFrame* dateBox(QWidget* parent, const QString& title, QHBoxLayout*& row);
// A flat button showing a date as "dd/MM/yyyy".
QPushButton* dateButton(QWidget* parent, const QString& tooltip);
QString dateFieldText(QDate date);
// The calendar icon at the end of a box.
QWidget* calendarIcon(QWidget* parent);

} // namespace pdv::app
