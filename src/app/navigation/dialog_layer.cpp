#include "app/navigation/dialog_layer.h"

#include "app/navigation/dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace pdv::app {

DialogLayer::DialogLayer(Dialog* dialog, QWidget* window) : QWidget(window), dialog_(dialog) {
    setObjectName(QStringLiteral("dialogLayer"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(dialog, 0, 0, Qt::AlignCenter);
    auto* shadow = new QGraphicsDropShadowEffect(dialog);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 90));
    dialog->setGraphicsEffect(shadow);
    setGeometry(window->rect());
}

void DialogLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 96));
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
