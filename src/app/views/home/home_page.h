#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace pdv::app {

struct AppContext;
class CustomFooter;
class SideMenu;
class TopBar;

// The frame around every working screen after sign-in: the top bar in the company's colour, the
// side menu that picks the screen in the middle, and the status footer.
class HomePage : public QWidget {
    Q_OBJECT
public:
    HomePage(AppContext& context, int position, QWidget* parent = nullptr);

    // Shows the screen of `position` (built anew when the position changes) and refreshes the
    // shell, the menu included.
    void _onItemTapped(int position);

    int selectedIndex() const { return selectedIndex_; }
    bool isConnectedToWifi() const { return connected_; }
    QWidget* currentScreen() const { return screen_; }
    TopBar* topBar() const { return topBar_; }
    SideMenu* menu() const { return menu_; }
    CustomFooter* footer() const { return footer_; }

    void openMenu();
    // Back to the sign-in screen in an 800 by 800 window, centred; the session stays as it is.
    void signOut();

private:
    void refresh();
    void openChangePassword();

    AppContext& context_;
    int selectedIndex_;
    int shownIndex_ = -1;
    bool connected_ = true;
    TopBar* topBar_;
    QVBoxLayout* middle_;
    QPointer<QWidget> screen_;
    CustomFooter* footer_;
    SideMenu* menu_;
};

} // namespace pdv::app
