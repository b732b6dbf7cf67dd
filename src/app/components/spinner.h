#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace pdv::app {

// A turning arc: the progress indicator of buttons and loading screens. It turns only while shown.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(const QColor& color, int diameter = 22, QWidget* parent = nullptr);

    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    QTimer* timer_;
    int angle_ = 0;
};

} // namespace pdv::app
