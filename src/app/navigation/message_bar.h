#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace pdv::app {

// A short message on a dark bar at the bottom of the window; it hides itself after a while.
class MessageBar : public QFrame {
    Q_OBJECT
public:
    explicit MessageBar(QWidget* window);

    void showText(const QString& text, int milliseconds);
    QString text() const;
    // Keeps the bar at the bottom centre of the window.
    void place();

    // The strip at the bottom of `window` that a one-line bar covers, with a small gap above it:
    // a dialog meant to be read beside an outcome bar keeps out of it.
    static int reservedHeight(const QWidget* window);

private:
    QLabel* label_;
    QTimer* hideTimer_;
};

} // namespace pdv::app
