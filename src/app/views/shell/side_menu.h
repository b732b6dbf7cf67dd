#pragma once

#include "core/shell/home_menu.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pdv::app {

// The shell's side menu: a panel that slides over the shell from the left, over a dimmed layer
// that closes it. Its looks come from the state the shell last refreshed it with.
class SideMenu : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* shell);

    // Redraws every entry for the given connection state and position.
    void setLook(bool connected, int selectedIndex);
    const core::MenuEntryLook& look(core::MenuEntry entry) const;

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    bool isUnfolded(core::MenuEntry group) const;

    QPushButton* entryButton(core::MenuEntry entry) const { return buttons_.value(entry); }
    // Leaves an entry out of the menu (or puts it back), whether its group is unfolded or not.
    void setEntryOffered(core::MenuEntry entry, bool offered);
    bool isEntryOffered(core::MenuEntry entry) const { return !withheld_.contains(entry); }

signals:
    void positionTapped(int position);
    void changePasswordTapped();
    void switchUnitTapped();
    void signOutTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tapped(core::MenuEntry entry);
    void setUnfolded(core::MenuEntry group, bool unfolded);
    void applyLook(core::MenuEntry entry);

    QFrame* panel_;
    QMap<core::MenuEntry, QPushButton*> buttons_;
    QMap<core::MenuEntry, core::MenuEntryLook> looks_;
    QMap<core::MenuEntry, bool> unfolded_;
    QSet<core::MenuEntry> withheld_;
    QMap<core::MenuEntry, QLabel*> arrows_;
    QPointer<QWidget> returnFocus_;
};

} // namespace pdv::app
