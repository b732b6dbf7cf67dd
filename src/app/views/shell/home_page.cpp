#include "app/views/shell/home_page.h"

#include "app/application/app_context.h"
#include "app/application/main_window.h"
#include "app/controllers/application_controller.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/navigation/ui_trace.h"
#include "app/platform/connectivity.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/change_password_dialog.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/shell_screens.h"
#include "app/views/shell/side_menu.h"
#include "app/views/shell/status_footer.h"
#include "app/views/shell/top_bar.h"
#include "core/register/open_register.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Sent to the shell once its first paint has been done: the connection's watcher starts then.
QEvent::Type shellPaintedEventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

HomePage::HomePage(AppContext& context, int position, QWidget* parent)
    : QWidget(parent), context_(context), selectedIndex_(position),
      // A shell built while offline (after a unit switch, a new sign-in) starts offline.
      connected_(context.connectivity.isConnected()) {
    setObjectName(QStringLiteral("homePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    topBar_ = new TopBar(context, this);
    layout->addWidget(topBar_);
    middle_ = new QVBoxLayout;
    middle_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(middle_, 1);
    footer_ = new StatusFooter(context, this);
    layout->addWidget(footer_);

    connect(topBar_, &TopBar::menuRequested, this, &HomePage::openMenu);
    connect(footer_, &StatusFooter::unitTapped, this, &HomePage::switchUnit);
    // The state follows the connection at once; the menu shows it at the next refresh.
    connect(&context.connectivity, &ConnectivityWatcher::connectivityChanged, this,
            [this](bool connected) { connected_ = connected; });
    // The watcher loads the platform's network backend, which can take as long as building the
    // sale screen: it starts after the shell's first paint. Qt asks for a paint with a
    // low-priority event once the shell is shown (after this constructor); a low-priority event
    // posted after that one is handled after the paint.
    QTimer::singleShot(0, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(shellPaintedEventType()),
                                    Qt::LowEventPriority);
    });
    refresh();
}

bool HomePage::event(QEvent* event) {
    if (event->type() == shellPaintedEventType()) {
        context_.connectivity.start();
        return true;
    }
    return QWidget::event(event);
}

void HomePage::openScreenAt(int position) {
    selectedIndex_ = position;
    refresh();
    focusScreen();
}

void HomePage::focusScreen() {
    if (!screen_ || !screen_->isVisible())
        return;
    // Only from the shell's own parts (the menu button, the closed menu) or from nowhere: a dialog
    // over the shell keeps its focus.
    QWidget* focused = window()->focusWidget();
    if (focused && (screen_->isAncestorOf(focused) || !isAncestorOf(focused)))
        return;
    // The screen's keys work while the focus is inside it: the widget it last had, else its first
    // field or button, else the screen itself. A screen that places its own focus once shown does
    // so afterwards.
    QWidget* target = screen_->focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = screen_;
        for (QWidget* next = screen_->nextInFocusChain(); next && next != screen_;
             next = next->nextInFocusChain()) {
            if (screen_->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus)) {
                target = next;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

SideMenu* HomePage::menu() const {
    if (!menu_)
        const_cast<HomePage*>(this)->buildMenu();
    return menu_;
}

// The menu stays hidden until opened: it is built then, not with the shell, whose first paint
// does not need it.
void HomePage::buildMenu() {
    menu_ = new SideMenu(this);
    connect(menu_, &SideMenu::positionTapped, this, &HomePage::openScreenAt);
    connect(menu_, &SideMenu::changePasswordTapped, this, &HomePage::openChangePassword);
    connect(menu_, &SideMenu::signOutTapped, this, &HomePage::signOut);
    connect(menu_, &SideMenu::switchUnitTapped, this, &HomePage::switchUnit);
    menu_->setEntryOffered(core::MenuEntry::SwitchUnit,
                           ApplicationController(context_).getCompanies().size() > 1);
    menu_->setLook(menuConnected_, selectedIndex_);
    menu_->raise();
}

void HomePage::openMenu() {
    menu()->open();
}

void HomePage::refresh() {
    if (shownIndex_ != selectedIndex_ || !screen_) {
        if (screen_) {
            middle_->removeWidget(screen_);
            screen_->hide();
            if (!kept_.contains(shownIndex_))
                screen_->deleteLater();
        }
        screen_ = screenFor(selectedIndex_);
        middle_->addWidget(screen_);
        screen_->show();
        shownIndex_ = selectedIndex_;
        traceUi("screen", screen_);
    }
    menuConnected_ = connected_;
    if (menu_) {
        menu_->setLook(menuConnected_, selectedIndex_);
        menu_->raise();
    }
}

QWidget* HomePage::screenFor(int position) {
    if (auto kept = kept_.value(position))
        return kept;
    auto* screen = context_.screens.build(position, context_, this);
    if (screen->parentWidget() != this)
        screen->setParent(this);
    // A click anywhere in the screen brings the keyboard focus into it, and with it the screen's
    // keys.
    if (screen->focusPolicy() == Qt::NoFocus)
        screen->setFocusPolicy(Qt::ClickFocus);
    const auto known = core::shellPositionOf(position);
    if (known && context_.screens.lifetime(*known) == ShellScreens::Lifetime::WhileShellLives)
        kept_.insert(position, screen);
    return screen;
}

void HomePage::openChangePassword() {
    if (connected_)
        context_.navigator.push(new ChangePasswordDialog(context_));
}

void HomePage::signOut() {
    if (menu_)
        menu_->close();
    if (!core::cashier::openRegisterId(context_.session)) {
        leaveForSignIn();
        return;
    }
    auto* question = new QuestionDialog(
        QStringLiteral("Sair"),
        QStringLiteral("O caixa desta estação está aberto e continua aberto depois de sair. "
                       "Deseja sair mesmo assim?"),
        QStringLiteral("SAIR"));
    connect(question, &Dialog::finished, this, [this](int result) {
        if (result == Dialog::Accepted)
            leaveForSignIn();
    });
    context_.navigator.push(question);
}

bool HomePage::cartHoldsItems() const {
    const auto* sale =
        qobject_cast<SalesPage*>(kept_.value(core::toInt(core::ShellPosition::NewSale)));
    return sale && sale->cartModel()->rowCount() > 0;
}

void HomePage::switchUnit() {
    if (!connected_ || ApplicationController(context_).getCompanies().size() < 2)
        return;
    const bool registerOpen = core::cashier::openRegisterId(context_.session).has_value();
    const bool cartInUse = cartHoldsItems();
    if (!registerOpen && !cartInUse) {
        offerUnits();
        return;
    }
    QString text;
    if (cartInUse)
        text = QStringLiteral("A venda em andamento fica guardada nesta unidade e volta quando "
                              "você entrar nela de novo. ");
    if (registerOpen)
        text += QStringLiteral("O caixa desta unidade continua aberto. ");
    text += QStringLiteral("Deseja trocar de unidade?");
    auto* question =
        new QuestionDialog(QStringLiteral("Trocar Unidade"), text, QStringLiteral("TROCAR"));
    connect(question, &Dialog::finished, this, [this](int result) {
        if (result == Dialog::Accepted)
            offerUnits();
    });
    context_.navigator.push(question);
}

void HomePage::offerUnits() {
    ApplicationController application(context_);
    auto* dialog = new CompanySelectionDialog(context_, application.getCompanies());
    if (const auto current = application.getCompanyId())
        dialog->setCurrentCompany(*current);
    context_.navigator.push(dialog);
}

void HomePage::leaveForSignIn() {
    // The window remembers the shell's size and state for the next sign-in (see MainWindow).
    if (auto* window = qobject_cast<MainWindow*>(context_.navigator.window()))
        window->showSignInWindow();
    context_.navigator.open(Route::signIn());
}

} // namespace pdv::app
