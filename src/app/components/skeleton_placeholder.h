#pragma once

#include <QWidget>

class QTimer;

namespace pdv::app {

// The loading look of cards and table rows: grey bars with a light band moving across them. It
// animates only while shown.
class SkeletonPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit SkeletonPlaceholder(int bars = 6, QWidget* parent = nullptr);

    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int bars_;
    QTimer* timer_;
    qreal phase_ = 0;
};

} // namespace pdv::app
