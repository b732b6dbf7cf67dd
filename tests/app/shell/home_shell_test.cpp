#include "app/components/labelled_text_field.h"
#include "app/navigation/message_dialog.h"
#include "app/platform/connectivity.h"
#include "app/platform/image_loader.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/shell/change_password_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/views/shell/side_menu.h"
#include "app/views/shell/status_footer.h"
#include "app/views/shell/unavailable_screen.h"
#include "core/register/open_register.h"
#include "core/session/session_keys.h"
#include "support/app_harness.h"

#include <QDateTime>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::ConnectionMedium;
using pdv::core::MenuEntry;

namespace {

void tap(HomePage* home, MenuEntry entry) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(entry), Qt::LeftButton);
}

void unfold(HomePage* home, MenuEntry group) {
    if (!home->menu()->isUnfolded(group))
        QTest::mouseClick(home->menu()->entryButton(group), Qt::LeftButton);
}

} // namespace

// Loading the platform's network backend waits until the shell has been painted once, and does
// happen then.
TEST(HomeShell, WatchesTheConnectionOnceItsFirstPaintIsDone) {
    AppHarness harness;
    auto& watcher = harness.context().connectivity;
    struct FirstShellPaint : QObject {
        explicit FirstShellPaint(ConnectivityWatcher& watcher) : watcher(watcher) {}
        ConnectivityWatcher& watcher;
        std::optional<bool> startedAtPaint;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!startedAtPaint && event->type() == QEvent::Paint) {
                for (QObject* at = watched; at; at = at->parent()) {
                    if (qobject_cast<HomePage*>(at)) {
                        startedAtPaint = watcher.isStarted();
                        break;
                    }
                }
            }
            return false;
        }
    } paint(watcher);
    qApp->installEventFilter(&paint);
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    qApp->removeEventFilter(&paint);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(paint.startedAtPaint.has_value());
    EXPECT_FALSE(*paint.startedAtPaint);
    EXPECT_TRUE(waitFor([&] { return watcher.isStarted(); }));
}

TEST(HomeShell, MenuPositionsReplaceOnlyTheMiddleScreen) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* footer = home->footer();

    tap(home, MenuEntry::Sales);
    EXPECT_FALSE(home->menu()->isOpen());
    EXPECT_EQ(home->selectedIndex(), 1);
    EXPECT_TRUE(home->menu()->look(MenuEntry::Sales).selected);
    EXPECT_NE(qobject_cast<reports::SalesListScreen*>(home->currentScreen()), nullptr);

    home->openMenu();
    unfold(home, MenuEntry::Stock);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Products), Qt::LeftButton);
    EXPECT_EQ(home->selectedIndex(), 7);
    EXPECT_EQ(home->footer(), footer); // the shell, bar and footer stay
    EXPECT_EQ(harness.homePage(), home);
}

// The darkest ink in a menu entry: its label and icon drawn over the white panel.
int darkestInk(QWidget* button) {
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    button->render(&image);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// The menu is built when first opened, with the look of the shell's last refresh, and kept.
TEST(HomeShell, BuildsItsMenuWhenFirstOpened) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->findChild<SideMenu*>(), nullptr);
    harness.context().connectivity.report(ConnectionMedium::Cellular);
    home->openMenu();
    auto* menu = home->findChild<SideMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(menu->look(MenuEntry::NewSale).selected);
    EXPECT_FALSE(menu->look(MenuEntry::Sales).faded); // offline shows from the next refresh on
    tap(home, MenuEntry::Sales);
    EXPECT_EQ(home->findChild<SideMenu*>(), menu);
    EXPECT_TRUE(menu->look(MenuEntry::Sales).faded);
}

TEST(HomeShell, OfflineFadesTheMenuAtTheNextRefreshAndDisablesNetworkEntries) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    home->openMenu();
    const int inkOnline = darkestInk(home->menu()->entryButton(MenuEntry::Finance));
    harness.context().connectivity.report(ConnectionMedium::Cellular);
    EXPECT_FALSE(home->isConnectedToWifi());
    // Not redrawn yet: the menu still shows the state of the last refresh.
    EXPECT_FALSE(home->menu()->look(MenuEntry::Sales).faded);
    EXPECT_TRUE(waitFor([&] { return home->footer()->connectionText() == "Offline"; }, 2500));

    tap(home, MenuEntry::NewSale); // a refresh
    EXPECT_TRUE(home->menu()->look(MenuEntry::Sales).faded);
    // "Financeiro" is drawn at half opacity (not grey): its ink goes half-way to the white panel.
    home->openMenu();
    const int inkOffline = darkestInk(home->menu()->entryButton(MenuEntry::Finance));
    EXPECT_GT(inkOffline, inkOnline + (255 - inkOnline) / 3) << inkOnline << " -> " << inkOffline;
    EXPECT_TRUE(home->menu()->look(MenuEntry::Customers).greyText);
    tap(home, MenuEntry::Sales);
    EXPECT_EQ(home->selectedIndex(), 0); // nothing happened

    QTest::mouseClick(home->menu()->entryButton(MenuEntry::MyProfile), Qt::LeftButton);
    EXPECT_TRUE(home->menu()->isUnfolded(MenuEntry::MyProfile)); // groups still unfold
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::ChangePassword), Qt::LeftButton);
    EXPECT_FALSE(home->menu()->isOpen());
    EXPECT_EQ(harness.navigator().dialogCount(), 0); // offline: no password dialog

    harness.context().connectivity.report(ConnectionMedium::Ethernet);
    EXPECT_TRUE(waitFor([&] { return home->footer()->connectionText() == "Online"; }, 2500));
}

TEST(HomeShell, FooterShowsVersionAndAClockThatFollowsTheMinute) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* footer = home->footer();
    EXPECT_EQ(footer->versionText(), "Versão: 0.1.0");
    EXPECT_EQ(footer->connectionText(), "Online"); // nothing reported yet
    const QRegularExpression clock(R"(^\d{2}/\d{2}/\d{4} \d{2}:\d{2}$)");
    EXPECT_TRUE(clock.match(footer->clockText()).hasMatch()) << footer->clockText().toStdString();
    EXPECT_TRUE(footer->timer()->isActive());
    EXPECT_EQ(footer->timer()->interval(), 1000);

    // A frozen clock: the footer shows its minute at once, and the next minute at the next tick.
    auto now = std::make_shared<QDateTime>(QDate(2026, 2, 28), QTime(23, 59, 59));
    footer->setClock([now] { return *now; });
    EXPECT_EQ(footer->clockText(), "28/02/2026 23:59");
    *now = now->addSecs(1);
    QSignalSpy ticks(footer->timer(), &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(2500));
    EXPECT_EQ(footer->clockText(), "01/03/2026 00:00");
}

TEST(HomeShell, TheUnitLogoComesFromTheNetworkOrThePackagedWhiteLogo) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto logoUrl = harness.sandbox.baseUrl() + "/images/logos/studio-paulista.png";
    EXPECT_TRUE(waitFor([&] { return harness.context().images.isCached(logoUrl); }));
}

TEST(HomeShell, SignOutReturnsToSignInInAn800By800WindowAndLeavesTheSessionAlone) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    settle();
    const auto before = harness.session.serialize();
    const auto token = harness.session.readText(pdv::core::session_keys::authToken);
    const auto requests = harness.http.requests.size();

    tap(home, MenuEntry::SignOut);
    settle();
    ASSERT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1);
    // 800 by 800, or as much of it as the screen's free area holds.
    const auto available = harness.window().screen()->availableGeometry().size();
    EXPECT_EQ(harness.window().size(), QSize(800, 800).boundedTo(available));
    EXPECT_EQ(harness.session.serialize(), before);
    EXPECT_EQ(harness.session.readText(pdv::core::session_keys::authToken), token);
    EXPECT_EQ(harness.http.requests.size(), requests); // nothing asked of the backend
    EXPECT_TRUE(harness.loginPage()->emailField() != nullptr);
}

TEST(HomeShell, SignOutWithARegisterOpenAsksFirst) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    settle();
    pdv::core::cashier::rememberOpenRegister(harness.session, 77);

    tap(home, MenuEntry::SignOut);
    auto* question = harness.topDialog<QuestionDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains("caixa"));
    QTest::keyClick(question, Qt::Key_Escape); // stays
    settle();
    EXPECT_EQ(harness.homePage(), home);
    EXPECT_EQ(harness.loginPage(), nullptr);

    tap(home, MenuEntry::SignOut);
    ASSERT_NE(harness.topDialog<QuestionDialog>(), nullptr);
    QTest::mouseClick(harness.topDialog<QuestionDialog>()->confirmButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(pdv::core::cashier::openRegisterId(harness.session), 77) << "still open";
}

TEST(HomeShell, TheNextSignInGivesTheShellBackTheWindowItHadBeforeSignOut) {
    AppHarness harness;
    auto& window = harness.window();
    const auto signIn = QSize(800, 800).boundedTo(window.screen()->availableGeometry().size());
    ASSERT_NE(harness.signInToShell("caixa@kavrin.com.br"), nullptr);
    EXPECT_TRUE(waitFor([&] { return window.isMaximized(); })); // the first shell of the run

    const auto maximised = window.geometry();

    // The operator works in a window of a size of their own, signs out and in again. A window at
    // the very top of the screen comes back there, not a title bar's height lower.
    window.setWindowState(Qt::WindowNoState);
    const QRect own(window.screen()->availableGeometry().topLeft(), QSize(760, 580));
    window.setGeometry(own);
    ASSERT_TRUE(waitFor([&] { return window.geometry() == own; }));
    tap(harness.homePage(), MenuEntry::SignOut);
    ASSERT_NE(harness.loginPage(), nullptr);
    EXPECT_TRUE(waitFor([&] { return window.size() == signIn; }));
    ASSERT_NE(harness.signInToShell("caixa@kavrin.com.br"), nullptr);
    EXPECT_TRUE(waitFor([&] { return window.geometry() == own; }))
        << window.geometry().x() << "," << window.geometry().y() << " " << window.width() << "x"
        << window.height();
    EXPECT_FALSE(window.isMaximized());

    // Maximised before sign-out: the sign-in window is not, the next shell is again.
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(waitFor([&] { return window.isMaximized(); }));
    tap(harness.homePage(), MenuEntry::SignOut);
    ASSERT_NE(harness.loginPage(), nullptr);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_TRUE(waitFor([&] { return window.size() == signIn; }));
    ASSERT_NE(harness.signInToShell("caixa@kavrin.com.br"), nullptr);
    EXPECT_TRUE(waitFor([&] { return window.isMaximized(); }));
    // Over the same area as the first shell; the offscreen test display places a maximised window
    // a frame's width apart from one time to the next, so the size is what is compared here (the
    // position is checked on a real display by the end-to-end tests).
    EXPECT_TRUE(waitFor([&] { return window.size() == maximised.size(); }))
        << window.width() << "x" << window.height();
}
