#pragma once

#include "app/style/icons.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace pdv::app {

// One icon button of a row's action cell (the reopen arrow, the magnifier, the cancel and mail
// icons). `shown` false leaves its slot blank.
struct IconSlot {
    Icon icon = Icon::Search;
    QColor colour;
    QString name; // the button's object name
    QString tip;
    bool shown = true;
    std::function<void()> press;
};

// The width of one slot: a 22-pixel icon in a 36-pixel button.
inline constexpr int iconSlotWidth = 36;

// A cell for RowButtons: the slots' buttons at fixed places, right-aligned, so the icons of every
// row line up whatever a row offers.
QWidget* iconButtonsCell(const std::vector<IconSlot>& cells);

} // namespace pdv::app
