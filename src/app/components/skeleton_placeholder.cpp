/*
 * A loading-state widget that paints up to `bars_` rounded grey bars, with a lighter gradient band
 * sweeping across them. A 40 ms timer, running only between show and hide, moves `phase_` forward
 * and asks for a repaint. paintEvent turns the current phase into gradient stops.
 */
#include "app/components/skeleton_placeholder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace pdv::app {

namespace {
constexpr int kBarHeight = 18;
constexpr int kBarGap = 16;
} // namespace

SkeletonPlaceholder::SkeletonPlaceholder(int bars, QWidget* parent)
    : QWidget(parent), bars_(qMax(1, bars)), timer_(new QTimer(this)) {
    // The minimum height of 18 + 2 × 16 = 50 px fits exactly one bar with its gaps.
    setMinimumHeight(kBarHeight + 2 * kBarGap);
    timer_->setInterval(40);
    connect(timer_, &QTimer::timeout, this, [this] {
        phase_ += 0.03;
        // The phase runs from -0.4 to 1.4, past both ends of 0..1, so the band fully enters and
        // leaves. At 0.03 per 40 ms tick, the 1.8-wide sweep takes 60 ticks, about 2.4 s.
        if (phase_ > 1.4)
            phase_ = -0.4;
        update();
    });
}

bool SkeletonPlaceholder::isAnimating() const {
    return timer_->isActive();
}

void SkeletonPlaceholder::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void SkeletonPlaceholder::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

void SkeletonPlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey(0xE3, 0xE7, 0xEA);
    const QColor light(0xF4, 0xF6, 0xF7);
    QLinearGradient band(0, 0, width(), 0);
    const qreal centre = phase_;
    band.setColorAt(0, grey);
    // The stops are clamped into 0..1. For example, at phase -0.4 every inner stop becomes 0, so
    // the bars are plain grey until the band comes in.
    band.setColorAt(qBound(0.0, centre - 0.15, 1.0), grey);
    band.setColorAt(qBound(0.0, centre, 1.0), light);
    band.setColorAt(qBound(0.0, centre + 0.15, 1.0), grey);
    band.setColorAt(1, grey);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    int y = kBarGap;
    // Drawing stops at `bars_` or at the first bar that would cross the bottom edge, whichever
    // comes first.
    for (int i = 0; i < bars_ && y + kBarHeight <= height(); ++i) {
        // Bars of varied length, like lines of text.
        const int w = width() - 32 - (i % 3) * width() / 6;
        painter.drawRoundedRect(QRectF(16, y, qMax(40, w), kBarHeight), 4, 4);
        y += kBarHeight + kBarGap;
    }
}

} // namespace pdv::app
