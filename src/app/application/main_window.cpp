#include "app/application/main_window.h"

#include "app/application/enter_presses_buttons.h"

#include <QApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pdv::app {

namespace {
const char* const kSignInPage = "kavrinSignInPage";
const QSize kSignInSize(800, 800);
} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kavrin"));
    setMinimumSize(720, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    if (auto* app = QCoreApplication::instance())
        installEnterPressesButtons(*app);
    connect(pages_, &QStackedWidget::currentChanged, this, &MainWindow::pageShown);
}

void MainWindow::markSignInPage(QWidget* page) {
    page->setProperty(kSignInPage, true);
}

void MainWindow::showSignInWindow() {
    if (!atSignIn_)
        shell_ =
            ShellPlacement{.state = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                           .geometry = geometry()};
    atSignIn_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState); // a maximised window would ignore the new size
    QSize size = kSignInSize;
    if (auto* shown = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // On a screen smaller than that (1024 by 768 at many counters) the window is shrunk to
        // fit, so that no part of the sign-in screen lies off the screen.
        const auto available = shown->availableGeometry();
        size = size.boundedTo(available.size());
        // Centred by halving the room left over: QRect::center() rounds down, which put a window
        // as tall as the screen one pixel above its top.
        const QSize room = available.size() - size;
        setGeometry(QRect(available.topLeft() + QPoint(room.width() / 2, room.height() / 2), size));
    } else {
        resize(size);
    }
    show();
    raise();
    activateWindow();
}

void MainWindow::pageShown(int index) {
    auto* page = pages_->widget(index);
    if (!page)
        return;
    if (page->property(kSignInPage).toBool()) {
        atSignIn_ = true;
        return;
    }
    if (!atSignIn_)
        return; // from one working page to another: the size stays
    atSignIn_ = false;
    if (!shell_) {
        coverScreen(Qt::WindowMaximized); // the first shell of the run
        return;
    }
    if (shell_->state != Qt::WindowNoState) {
        coverScreen(shell_->state);
        return;
    }
    setGeometry(shell_->geometry);
}

void MainWindow::coverScreen(Qt::WindowStates state) {
    // The window is first laid over the screen's available area, so that it covers the screen
    // even where no window manager carries out the maximised state (a kiosk display); a window
    // manager then maximises it over the same area.
    if (auto* shown = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | state);
}

} // namespace pdv::app
