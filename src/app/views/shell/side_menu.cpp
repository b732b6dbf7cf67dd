/*
 * Draws the side menu as a layer over the whole shell: a scrim painted across it, with a panel at
 * most 300 pixels wide on the left. One button is made for each core menu entry. Group entries get
 * a fold arrow, and their children are indented and shown only while the group is unfolded and the
 * entry is offered. Each entry's look comes from core::menuEntryLook for the connection state and
 * selected index given to setLook. applyLook turns it into colours and a "selected" property. Taps
 * become the menu's signals. A filter on the shell keeps the layer matching its size.
 */
#include "app/views/shell/side_menu.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Capped by the shell's width: on a 250-pixel shell the panel is 250 wide.
constexpr int kPanelWidth = 300;

// Entries that fall to the default case keep a button without an icon.
std::optional<Icon> entryIcon(core::MenuEntry entry) {
    using core::MenuEntry;
    switch (entry) {
    case MenuEntry::NewSale:
        return Icon::Add;
    case MenuEntry::Sales:
        return Icon::ShoppingCart;
    case MenuEntry::Customers:
        return Icon::People;
    case MenuEntry::Agenda:
        return Icon::CalendarToday;
    case MenuEntry::Finance:
        return Icon::AttachMoney;
    case MenuEntry::Stock:
        return Icon::Storage;
    case MenuEntry::MyProfile:
        return Icon::Person;
    case MenuEntry::SwitchUnit:
        return Icon::SwapHoriz;
    case MenuEntry::ChangePassword:
        return Icon::Lock;
    case MenuEntry::SignOut:
        return Icon::ExitToApp;
    default:
        return std::nullopt;
    }
}

} // namespace

SideMenu::SideMenu(QWidget* shell) : QWidget(shell), panel_(new QFrame(this)) {
    setObjectName(QStringLiteral("sideMenu"));
    panel_->setObjectName(QStringLiteral("sideMenuPanel"));
    // Needed so the panel's style-sheet background is actually painted.
    panel_->setAttribute(Qt::WA_StyledBackground);
    // The focused entry shows a ring in the accent; the idle border of the same width keeps the
    // entries from moving when the focus passes.
    panel_->setStyleSheet(theme::sheet(
        "#sideMenuPanel { background: {surface}; }"
        "#sideMenuPanel QPushButton { text-align: left; border: 2px solid transparent; "
        "  border-radius: 8px; padding: 0 12px; min-height: 42px; font-size: 11pt; "
        "  background: transparent; outline: none; }"
        "#sideMenuPanel QPushButton:hover { background: {listHover}; }"
        "#sideMenuPanel QPushButton:focus { border-color: {accent}; }"
        "#sideMenuPanel QPushButton[selected=\"true\"] { background: {menuSelected}; "
        "  color: {primary}; font-weight: bold; }"
        "#sideMenuPanel QPushButton[child=\"true\"] { padding-left: 50px; }"));
    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("sideMenuList"));
    list->setStyleSheet(theme::sheet("#sideMenuList { background: {surface}; }"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 16, 10, 16);
    column->setSpacing(2);
    scroll->setWidget(list);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(scroll);

    for (auto entry : core::menuEntries()) {
        auto* button = new QPushButton(
            QString::fromUtf8(core::menuLabel(entry).data(), core::menuLabel(entry).size()), list);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(24, 24));
        // Entries that belong to a group are marked "child", which the style sheet indents by 50
        // pixels.
        button->setProperty("child", core::menuGroupOf(entry).has_value());
        column->addWidget(button);
        buttons_.insert(entry, button);
        // A default look until the shell's first setLook.
        looks_.insert(entry, {});
        connect(button, &QPushButton::clicked, this, [this, entry] { tapped(entry); });
        if (core::isMenuGroup(entry)) {
            unfolded_.insert(entry, false);
            // The arrow sits in a layout inside the button, pushed to its right edge by the
            // stretch.
            auto* arrowRow = new QHBoxLayout(button);
            arrowRow->setContentsMargins(0, 0, 10, 0);
            arrowRow->addStretch(1);
            auto* arrow = new QLabel(button);
            // Clicks on the arrow pass through to the button, so they toggle the group too.
            arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
            arrowRow->addWidget(arrow);
            arrows_.insert(entry, arrow);
        }
    }
    column->addStretch(1);
    // Looks are applied only after every button exists.
    for (auto entry : core::menuEntries())
        applyLook(entry);
    // Starts with every group folded; this hides the children and draws the down arrows.
    for (auto group : unfolded_.keys())
        setUnfolded(group, false);

    // The filter lets the layer follow the shell's resizes (see eventFilter).
    shell->installEventFilter(this);
    setGeometry(shell->rect());
    hide();
}

void SideMenu::setLook(bool connected, int selectedIndex) {
    for (auto entry : core::menuEntries()) {
        // looks_ holds the last computed state, which tapped later checks for `enabled`.
        looks_[entry] = core::menuEntryLook(entry, connected, selectedIndex);
        applyLook(entry);
    }
}

const core::MenuEntryLook& SideMenu::look(core::MenuEntry entry) const {
    // Dereferences without a check, so `entry` must be one of core::menuEntries(); the constructor
    // inserted exactly those.
    return *looks_.find(entry);
}

void SideMenu::open() {
    for (auto group : unfolded_.keys())
        setUnfolded(group, false); // the menu opens folded, as built anew
    setGeometry(parentWidget()->rect());
    panel_->setGeometry(0, 0, qMin(kPanelWidth, width()), height());
    // The return target is recorded only on a real opening, so a second open() while visible keeps
    // the original.
    if (!isVisible())
        returnFocus_ = window()->focusWidget();
    show();
    // Lifts the layer above screens added to the shell after it.
    raise();
    // The layer takes the focus so Escape reaches keyPressEvent.
    setFocus(Qt::OtherFocusReason);
}

void SideMenu::close() {
    hide();
    // The focus goes back to where it was when the menu opened (the menu button, say).
    if (returnFocus_ && returnFocus_->isVisible() && returnFocus_->isEnabled())
        returnFocus_->setFocus(Qt::OtherFocusReason);
}

bool SideMenu::isUnfolded(core::MenuEntry group) const {
    // Non-group entries report false.
    return unfolded_.value(group, false);
}

void SideMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The scrim covers the whole shell; the panel paints its own surface over it.
    painter.fillRect(rect(), theme::menuScrim);
}

void SideMenu::mousePressEvent(QMouseEvent* event) {
    // Every click is accepted, so nothing beneath the layer receives it; a click outside the panel
    // closes the menu.
    event->accept();
    if (!panel_->geometry().contains(event->position().toPoint()))
        close();
}

void SideMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        panel_->setGeometry(0, 0, qMin(kPanelWidth, width()), height());
    }
    return QWidget::eventFilter(watched, event);
}

void SideMenu::tapped(core::MenuEntry entry) {
    const auto& look = looks_[entry];
    // The `enabled` flag decides this, not `faded`.
    if (!look.enabled)
        return; // faded entries do nothing while offline
    // A group only folds or unfolds; it emits nothing.
    if (core::isMenuGroup(entry)) {
        setUnfolded(entry, !isUnfolded(entry));
        return;
    }
    // Entries mapped to a position close the menu and emit the position's integer.
    if (const auto position = core::menuPosition(entry)) {
        close();
        emit positionTapped(core::toInt(*position));
    } else if (entry == core::MenuEntry::ChangePassword) {
        close();
        emit changePasswordTapped();
    } else if (entry == core::MenuEntry::SwitchUnit) {
        close();
        emit switchUnitTapped();
    } else if (entry == core::MenuEntry::SignOut) {
        // "Sair" emits without closing, so the menu stays open until whoever handles the signal
        // acts.
        emit signOutTapped();
    }
}

void SideMenu::setUnfolded(core::MenuEntry group, bool unfolded) {
    unfolded_[group] = unfolded;
    for (auto entry : core::menuEntries()) {
        if (core::menuGroupOf(entry) == group)
            buttons_[entry]->setVisible(unfolded && isEntryOffered(entry));
    }
    // Redraws the group's arrow as up or down.
    applyLook(group);
}

void SideMenu::setEntryOffered(core::MenuEntry entry, bool offered) {
    if (offered)
        withheld_.remove(entry);
    else
        withheld_.insert(entry);
    const auto group = core::menuGroupOf(entry);
    // An entry outside any group shows whenever it is offered; a grouped one also needs its group
    // unfolded.
    buttons_[entry]->setVisible(offered && (!group || isUnfolded(*group)));
}

void SideMenu::applyLook(core::MenuEntry entry) {
    // QMap's operator[] inserts a null entry for an unknown key, so `entry` must come from
    // core::menuEntries().
    auto* button = buttons_[entry];
    const auto& look = looks_[entry];
    // A faded entry draws its label and icon at half opacity. The colours carry it, rather than an
    // opacity effect, which would render the button off-screen at every hover.
    const auto faded = [&look](QColor colour) {
        if (look.faded)
            colour.setAlphaF(colour.alphaF() * 0.5);
        return colour;
    };
    // Selected wins over grey, and grey over plain text; fading then halves the alpha, so 1.0
    // becomes 0.5.
    const QColor textColor = faded(look.selected   ? theme::primary
                                   : look.greyText ? theme::disabled
                                                   : theme::text);
    const QColor iconColor = faded(look.selected ? theme::primary : theme::mutedText);
    if (const auto icon = entryIcon(entry))
        button->setIcon(icons::icon(*icon, iconColor, 24));
    if (auto* arrow = arrows_.value(entry))
        arrow->setPixmap(icons::pixmap(isUnfolded(entry) ? Icon::ExpandLess : Icon::ExpandMore,
                                       faded(theme::mutedText), 22, devicePixelRatioF()));
    button->setProperty("selected", look.selected);
    button->setStyleSheet(QStringLiteral("color: %1;").arg(theme::cssColour(textColor)));
    // Unpolishing and polishing make the style re-read the changed "selected" property, so the
    // [selected="true"] rule applies.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace pdv::app
