/*
 * A fixed-size busy indicator that draws a 270° arc in `color_` and turns it by moving `angle_`. A
 * 16 ms timer advances the angle while the widget is shown, and hideEvent stops it.
 */
#include "app/components/spinner.h"

#include <QPainter>
#include <QTimer>

namespace pdv::app {

Spinner::Spinner(const QColor& color, int diameter, QWidget* parent)
    : QWidget(parent), color_(color), timer_(new QTimer(this)) {
    setFixedSize(diameter, diameter);
    // Mouse events pass through to the widget underneath, so a spinner laid over a button does not
    // swallow clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] {
        // At 8° per 16 ms tick, a full turn takes 45 ticks, about 0.72 s.
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

bool Spinner::isSpinning() const {
    return timer_->isActive();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is width/9 but at least 2 px. The default 22 px diameter gives 2 px.
    const int pen = qMax(2, width() / 9);
    painter.setPen(QPen(color_, pen, Qt::SolidLine, Qt::RoundCap));
    // The box is inset by the pen width so the round-capped stroke is not cut off at the widget
    // edge.
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt arc angles are in sixteenths of a degree. A start angle that falls as `angle_` grows
    // turns the arc clockwise, and the 270° span leaves a 90° gap.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_->start();
}

void Spinner::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

} // namespace pdv::app
