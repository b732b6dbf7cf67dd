#pragma once

#include <QWidget>

class QStackedWidget;

namespace pdv::app {

// The program's one window: pages fill it; dialogs and message bars lie over it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QStackedWidget* pages() const { return pages_; }

private:
    QStackedWidget* pages_;
};

} // namespace pdv::app
