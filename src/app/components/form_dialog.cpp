/*
 * buildFormDialog lays out the whole frame of a stock dialog: a title on top, a frameless scroll
 * area in the middle that takes all spare height, and the cancel and confirm buttons at the bottom
 * right. It returns the scroll body's column so the caller can add fields. growToContent sizes the
 * scroll area afterwards and needs the body widget that buildFormDialog sets.
 */
#include "app/components/form_dialog.h"

#include "app/navigation/dialog.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app {

QVBoxLayout* buildFormDialog(Dialog* dialog, const QString& title, QScrollArea* scroll,
                             QPushButton* cancel, QPushButton* confirm, const QString& confirmTip) {
    dialog->setMinimumWidth(460);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    scroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable makes the body follow the viewport's width, so fields stretch across the
    // dialog and only scroll vertically.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("dialogBody"));
    // The scrolled part is as white as the dialog.
    scroll->setStyleSheet(theme::sheet("QScrollArea, QWidget#qt_scrollarea_viewport, "
                                       "QWidget#dialogBody { background: {surface}; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(body);
    // Stretch factor 1 gives the scroll area any extra height, keeping the title and actions at
    // their natural size.
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel->setProperty("role", "text");
    confirm->setProperty("role", "primary");
    confirm->setToolTip(confirmTip);
    // Cancel is added before confirm, so the primary button ends up rightmost.
    for (auto* button : {cancel, confirm}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    outer->addLayout(actions);
    return column;
}

void growToContent(QScrollArea* scroll) {
    // The height comes from the body's size hint, so it has to be called again after field
    // messages appear.
    const int wanted = scroll->widget()->sizeHint().height();
    const int room = scroll->window() ? scroll->window()->height() * 6 / 10 : wanted;
    // The height is capped at six tenths of the top-level widget's height; for example, content
    // 500 high in a 700 high window gives a minimum of 420, and the rest scrolls.
    scroll->setMinimumHeight(std::min(wanted, room));
}

} // namespace pdv::app
