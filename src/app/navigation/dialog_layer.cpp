#include "app/navigation/dialog_layer.h"

#include "app/navigation/dialog.h"
#include "app/style/soft_shadow.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace pdv::app {

DialogLayer::DialogLayer(Dialog* dialog, QWidget* window)
    : QWidget(window), dialog_(dialog), returnFocus_(window->focusWidget()) {
    setObjectName(QStringLiteral("dialogLayer"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(dialog, 0, 0, Qt::AlignCenter);
    dialog->installEventFilter(this);
    setGeometry(window->rect());
    // Connected before the navigator's removal, so the focus leaves while the dialog still shows.
    connect(dialog, &Dialog::finished, this, &DialogLayer::giveFocusBack);
}

void DialogLayer::giveFocusBack() {
    // Only when the focus is still in this dialog: a dialog opened over it keeps its own.
    auto* focused = window()->focusWidget();
    if (focused && focused != this && !isAncestorOf(focused))
        return;
    if (returnFocus_ && !isAncestorOf(returnFocus_) && returnFocus_->isVisible() &&
        returnFocus_->isEnabled())
        returnFocus_->setFocus(Qt::OtherFocusReason);
    else if (focused)
        focused->clearFocus(); // not handed on to whatever follows; the Navigator places it
}

bool DialogLayer::eventFilter(QObject* watched, QEvent* event) {
    // The shadow reaches beyond the dialog: when the dialog moves or changes size, the whole layer
    // is painted again, or a band of the old shadow would stay behind.
    if (watched == dialog_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

void DialogLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 96));
    // The dialog's shadow is painted here, beneath it, rather than by a graphics effect on the
    // dialog, which would render and blur the whole dialog again at each repaint inside it.
    if (dialog_ && dialog_->isVisible())
        theme::paintSoftShadow(painter, dialog_->geometry(), 10,
                               {.spread = 18, .offsetY = 6, .colour = QColor(0, 0, 0, 56)});
}

void DialogLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (dialog_ && dialog_->isDismissible() &&
        !dialog_->geometry().contains(event->position().toPoint()))
        dialog_->reject();
}

bool DialogLayer::focusNextPrevChild(bool next) {
    const bool moved = QWidget::focusNextPrevChild(next);
    auto* focused = window()->focusWidget();
    if (dialog_ && (!focused || !dialog_->isAncestorOf(focused))) {
        // Focus left the dialog: wrap around inside it.
        const auto children = dialog_->findChildren<QWidget*>();
        for (auto* child : children) {
            if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                child->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return moved;
}

} // namespace pdv::app
