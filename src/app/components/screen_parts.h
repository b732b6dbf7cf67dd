#pragma once

#include "app/style/icons.h"

#include <QColor>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace pdv::app {

// The pieces every stock and report screen is made of, so they look alike.

// The screen's column: margins and spacing of a working screen.
QVBoxLayout* screenColumn(QWidget* screen);
// The header row: the bold title on the left, then `right` widgets at the right.
QHBoxLayout* screenHeader(QWidget* screen, const QString& title,
                          std::initializer_list<QWidget*> right);
// The search field of the lists: a search icon, the hint "Pesquisar", clear button.
QLineEdit* searchField(QWidget* parent);
// An outlined action button with its key in the tooltip ("Nova (F2)").
QPushButton* outlinedButton(const QString& text, const QString& tooltip, QWidget* parent);

// A round icon button of a table row (the magnifier, the cancel and mail icons), 36 px square.
QToolButton* rowIconButton(Icon icon, const QColor& colour, const QString& objectName,
                           const QString& tooltip, QWidget* parent = nullptr);
// The cell of an outlined "AJUSTE" button at the right of a row (object name "adjustButton").
QWidget* adjustButtonCell(std::function<void()> adjust);

// Room on both sides of every cell, so right-aligned money never touches the next column.
void padCells(QTableView* view);

} // namespace pdv::app
