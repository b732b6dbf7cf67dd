#pragma once

#include <QWidget>

class QVBoxLayout;

namespace pdv::app {

// The centred, scrollable column of the sign-in and recovery screens: the blue logo over a white
// card whose column the screen fills.
class LoginCard : public QWidget {
    Q_OBJECT
public:
    explicit LoginCard(QWidget* page);

    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

} // namespace pdv::app
