#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QToolButton;

namespace pdv::app {

struct AppContext;

// The shell's top bar: the company's colour, the menu button in the contrast colour and the logo.
class TopBar : public QFrame {
    Q_OBJECT
public:
    explicit TopBar(AppContext& context, QWidget* parent = nullptr);

    QToolButton* menuButton() const { return menuButton_; }
    QLabel* logo() const { return logo_; }
    QColor background() const { return background_; }
    QColor iconColor() const { return iconColor_; }

signals:
    void menuRequested();

private:
    QToolButton* menuButton_;
    QLabel* logo_;
    QColor background_;
    QColor iconColor_;
};

} // namespace pdv::app
