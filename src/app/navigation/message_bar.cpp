/*
 * The bottom message bar. `showText` sets the label, sizes the bar and centres it near the
 * window's bottom edge, raises it, and starts a single-shot timer that hides it. The Navigator
 * calls `place` again on each window resize.
 */
#include "app/navigation/message_bar.h"

#include "app/style/theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace pdv::app {

namespace {
constexpr int kBarPadding = 12; // above and below the text
constexpr int kBarBottomGap = 16;
} // namespace

MessageBar::MessageBar(QWidget* window)
    : QFrame(window), label_(new QLabel(this)), hideTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#messageBar { background: %1; border-radius: 6px; }"
                                 "#messageBar QLabel { color: white; }")
                      .arg(theme::messageBar.name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, kBarPadding, 20, kBarPadding);
    label_->setWordWrap(true);
    layout->addWidget(label_);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MessageBar::showText(const QString& text, int milliseconds) {
    label_->setText(text);
    place();
    show();
    raise();
    // Starting the timer again restarts it, so a newer text gets its full time and the older
    // text's pending hide is dropped.
    hideTimer_->start(milliseconds);
}

QString MessageBar::text() const {
    // Empty once hidden, so a caller only reads a message that is still showing.
    return isVisible() ? label_->text() : QString();
}

void MessageBar::place() {
    auto* window = parentWidget();
    // The bar is the window width less 16 px on each side, capped at 640; the label is 40 px
    // narrower for the layout margins. A 500 px window gives 468 and 428; a 1200 px window gives
    // 640 and 600.
    const int width = qMin(window->width() - 32, 640);
    label_->setFixedWidth(width - 40);
    // `adjustSize` runs after the label's width is fixed, so the height fits the wrapped text.
    adjustSize();
    setFixedWidth(width);
    move((window->width() - width) / 2, window->height() - height() - kBarBottomGap);
}

} // namespace pdv::app

namespace pdv::app {

int MessageBar::reservedHeight(const QWidget* window) {
    const int line = QFontMetrics(window ? window->font() : QFont()).height();
    // One line of the window's font, 12 px above and below it, the 16 px gap and 8 more: a 20 px
    // line gives 64.
    return line + 2 * kBarPadding + kBarBottomGap + 8;
}

} // namespace pdv::app
