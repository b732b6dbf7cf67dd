#include "app/application/main_window.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace pdv::app {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kavrin"));
    setMinimumSize(720, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

} // namespace pdv::app
