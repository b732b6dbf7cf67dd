#pragma once

#include <QRect>
#include <QWidget>
#include <optional>

class QStackedWidget;

namespace pdv::app {

// The program's one window: pages fill it; dialogs and message bars lie over it.
//
// Its size follows what it shows: the sign-in screens live in a small window, the working screens
// in a large one. Sign-out (`showSignInWindow`) remembers the shell's size and state and sets the
// 800 by 800 sign-in window; the first working page shown after a sign-in page gives the window
// back that size and state, or maximises it when the shell opens for the first time in the run.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QStackedWidget* pages() const { return pages_; }

    // Marks `page` as one of the sign-in screens (sign-in, password recovery).
    static void markSignInPage(QWidget* page);

    // Remembers the window's size and state, then sets it to 800 by 800 (shrunk to the screen's
    // free area on a smaller screen), centred on its screen, shown, raised and activated.
    void showSignInWindow();

private:
    void pageShown(int index);
    void coverScreen(Qt::WindowStates state);

    // The shell's window as sign-out left it: its state (maximised, full screen) and the
    // rectangle of its contents. Kept as plain values rather than a saved-geometry blob: restoring
    // such a blob moves a window lying at the top of the screen down by a title bar's height
    // whether the window has a title bar or not, which pushed the footer off the screen.
    struct ShellPlacement {
        Qt::WindowStates state;
        QRect geometry;
    };

    QStackedWidget* pages_;
    std::optional<ShellPlacement> shell_; // none until the first sign-out
    bool atSignIn_ = false;               // a sign-in page is (or was last) shown
};

} // namespace pdv::app
