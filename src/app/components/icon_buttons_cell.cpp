/*
 * Builds a row-action cell widget: a leading stretch pushes everything right, then each shown slot
 * becomes a button wired to its press action, and each hidden slot becomes a blank gap of
 * iconSlotWidth.
 */
#include "app/components/icon_buttons_cell.h"

#include "app/components/screen_parts.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

namespace pdv::app {

QWidget* iconButtonsCell(const std::vector<IconSlot>& cells) {
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch(1);
    for (const IconSlot& slot : cells) {
        if (!slot.shown) {
            line->addSpacing(iconSlotWidth);
            continue;
        }
        auto* button = rowIconButton(slot.icon, slot.colour, slot.name, slot.tip, cell);
        // The cell is the connection context, so the connection ends when the cell is destroyed.
        QObject::connect(button, &QToolButton::clicked, cell, slot.press);
        line->addWidget(button);
    }
    return cell;
}

} // namespace pdv::app
