#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace pdv::app {

struct AppContext;
class StatusFooter;
class SideMenu;
class TopBar;

// The frame around every working screen after sign-in: the top bar in the company's colour, the
// side menu that picks the screen in the middle, and the status footer.
class HomePage : public QWidget {
    Q_OBJECT
public:
    HomePage(AppContext& context, int position, QWidget* parent = nullptr);

    // Shows the screen of `position` and refreshes the shell, the menu included. A screen is
    // built anew when its position is chosen, except one the table keeps while the shell lives
    // (the sale screen), which is shown again as it was. The keyboard focus moves into the screen
    // (see focusScreen).
    void openScreenAt(int position);

    int selectedIndex() const { return selectedIndex_; }
    bool isConnectedToWifi() const { return connected_; }
    QWidget* currentScreen() const { return screen_; }
    TopBar* topBar() const { return topBar_; }
    // The side menu, built when first opened or asked for: it is hidden until then.
    SideMenu* menu() const;
    StatusFooter* footer() const { return footer_; }

    void openMenu();
    // "Sair": back to the sign-in screen in an 800 by 800 window, centred; the session stays as
    // it is. With a cash register open on the station it asks first.
    void signOut();
    // Another unit of the operator's, from the menu or the footer's unit name: asks first when a
    // register is open or the cart holds items (the cart stays in the journal of this operator
    // and unit, and comes back there), then offers the units.
    void switchUnit();

protected:
    bool event(QEvent* event) override;

private:
    void refresh();
    void buildMenu();
    // Gives the keyboard focus to the screen shown, unless a dialog holds it.
    void focusScreen();
    QWidget* screenFor(int position);
    void openChangePassword();
    void leaveForSignIn();
    void offerUnits();
    bool cartHoldsItems() const;

    AppContext& context_;
    int selectedIndex_;
    int shownIndex_ = -1;
    bool connected_;
    // The connection state the menu shows: the one of the last refresh.
    bool menuConnected_ = true;
    TopBar* topBar_;
    QVBoxLayout* middle_;
    QPointer<QWidget> screen_;
    // Screens kept while the shell lives, by position.
    QMap<int, QPointer<QWidget>> kept_;
    StatusFooter* footer_;
    SideMenu* menu_ = nullptr;
};

} // namespace pdv::app
