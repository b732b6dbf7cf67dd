// The journal against a real process kill: a program (this test executable, run again as a child
// with the whole program inside) rings up a sale or posts it, and is killed with SIGKILL; the next
// start, with the same application-data folder and backend, offers the check of the post and the
// recovery of the cart, and a sale is never doubled.
#include "app/views/payment/completion/post_check_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/completion/recover_sale_dialog.h"
#include "app/views/sale/sale_in_progress.h"
#include "app/views/shell/home_page.h"
#include "core/payment/payment_figures.h"
#include "core/sale/sale_journal_file.h"
#include "core/session/session_keys.h"
#include "core/text/number_text.h"
#include "sale/sale_screen_fixture.h"
#include "sale_flow_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::AppHarness;
using test_support::settle;
using test_support::waitFor;

constexpr const char* kChildBackend = "KAVRIN_JOURNAL_CHILD_BACKEND";
constexpr const char* kChildData = "KAVRIN_JOURNAL_CHILD_DATA";
constexpr const char* kChildRole = "KAVRIN_JOURNAL_CHILD_ROLE";

// The demo operator in unit 1, and the journal the program keeps for them there.
constexpr std::int64_t kOperator = 1;
constexpr std::int64_t kUnit = 1;

// Signs the program in as the two-unit operator in unit 1 and gives its sale screen once it
// settled what the journal held (the offers, if any, are left open).
SalesPage* signInToUnitOne(AppHarness& harness) {
    auto* home = harness.signInToShell(QStringLiteral("operador@kavrin.com.br"),
                                       QString::fromUtf8(kNfceUnit));
    return home ? qobject_cast<SalesPage*>(home->currentScreen()) : nullptr;
}

// The child: the program rings up a sale (role "ring") or posts one (role "post"), says READY on
// its standard output once the journal holds it, and waits to be killed.
TEST(JournalChild, RingsUpOrPostsThenWaitsToBeKilled) {
    if (qEnvironmentVariableIsEmpty(kChildRole))
        GTEST_SKIP() << "run by the journal tests as a program of its own";
    AppHarness harness(AppHarness::ExternalBackend{qEnvironmentVariable(kChildBackend)});
    harness.context().fiscal.dataDir = qEnvironmentVariable(kChildData).toStdString();
    auto* page = signInToUnitOne(harness);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return !page->saleInProgress()->isLocked(); }));
    ASSERT_TRUE(waitFor([&] { return !page->cardProducts().empty(); }));
    test_support::KeyClock clock;
    harness.window().activateWindow();
    page->table()->setFocus();
    test_support::scanCode(harness, clock, test_support::kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    page->cartModel()->increaseQuantity(0);
    page->cartModel()->applyDiscount(0, 4.7, QStringLiteral("cliente antiga"));
    page->handleSelectedCustomer(101, QStringLiteral("Mariana Conceição"));
    const core::SaleJournalFolder journals(qEnvironmentVariable(kChildData).toStdString() +
                                           "/journal");
    if (qEnvironmentVariable(kChildRole) == "post") {
        // Paid in cash ("Dinheiro", 101) on the register the parent opened.
        ASSERT_TRUE(waitFor([&] { return !page->cashierCheck().empty(); }));
        core::PaymentFigures figures(page->cartModel()->cart().rows());
        ASSERT_TRUE(figures.addPayment(core::PaymentMethod{.id = 101, .name = "Dinheiro"},
                                       core::fixedCommaText(core::roundToCents(figures.due()), 2)));
        PaymentController::shared(harness.context())
            ->create(core::saleDraft(figures, page->cartModel()->cart().rows(), 101,
                                     page->cashierCheck()[0].id.value_or(0),
                                     page->professionalId().value_or(0)));
        ASSERT_TRUE(waitFor([&] { return !journals.load(kOperator, kUnit).inFlight.empty(); }));
    } else {
        ASSERT_TRUE(waitFor([&] { return journals.load(kOperator, kUnit).cart.rows.size() == 1; }));
    }
    std::printf("READY\n");
    std::fflush(stdout);
    QTest::qWait(120000);
}

class JournalTest : public SaleFlowTest {
protected:
    // Runs the child in `role` against this test's sandbox and data folder, waits for READY and
    // kills it with SIGKILL.
    // `whenSent`: the child is killed once the sandbox took the request its fault waits on (the
    // post is on the wire), not merely once the journal holds it.
    void runAndKill(const char* role, bool whenSent = false) {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildBackend, harness->sandbox.baseUrl());
        environment.insert(kChildData, dataDir());
        environment.insert(kChildRole, role);
        child.setProcessEnvironment(environment);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--gtest_filter=JournalChild.*"});
        child.start();
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        ASSERT_TRUE(waitFor(
            [&] {
                output += child.readAllStandardOutput();
                return output.contains("READY\n") || child.state() == QProcess::NotRunning;
            },
            30000))
            << output.toStdString();
        ASSERT_TRUE(output.contains("READY\n"))
            << output.toStdString() << child.readAllStandardError().toStdString();
        if (whenSent) {
            ASSERT_TRUE(waitFor([&] { return harness->sandbox.faultsLeft() == 0; }, 10000))
                << "the post never reached the backend";
        }
        child.kill(); // SIGKILL: nothing of the program runs after it
        ASSERT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    QString dataDir() const { return files.filePath("dados"); }

    // The next start: a new program in this process, with the same application-data folder and
    // the same backend (the first program goes; its sandbox stays).
    void restartProgram() {
        firstRun = std::move(harness);
        firstRun->app.reset();
        harness =
            std::make_unique<AppHarness>(AppHarness::ExternalBackend{firstRun->sandbox.baseUrl()});
        harness->window().activateWindow();
        context().printing = {"directory", files.filePath("recibos").toStdString()};
        context().fiscal.dataDir = dataDir().toStdString();
    }

    std::unique_ptr<AppHarness> firstRun;

    core::SaleJournal journalOnDisk() const {
        return core::SaleJournalFolder((dataDir() + "/journal").toStdString())
            .load(kOperator, kUnit);
    }

    std::vector<core::Sale> unitOneSales() {
        return value<std::vector<core::Sale>>(
            [&](auto done) { context().api.salesOfRegister(cashierId, std::move(done)); });
    }
};

TEST_F(JournalTest, ACartRungUpWhenTheProgramWasKilledIsOfferedBackExactly) {
    signInTo(kNfceUnit);
    runAndKill("ring");
    const core::SaleJournal kept = journalOnDisk();
    ASSERT_EQ(kept.cart.rows.size(), 1u);
    EXPECT_EQ(kept.cart.rows[0].quantity, 2);
    EXPECT_EQ(kept.cart.customerId, 101);

    restartProgram();
    auto* page = signInToUnitOne(*harness);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<RecoverSaleDialog>() != nullptr; }));
    auto* offer = harness->topDialog<RecoverSaleDialog>();
    EXPECT_TRUE(offer->summary().contains("Shampoo Hidratante 300ml"));
    EXPECT_TRUE(page->saleInProgress()->isLocked()) << "nothing changes the cart meanwhile";
    QTest::mouseClick(offer->recoverButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->cartInProgress(), kept.cart) << "restored exactly";
    EXPECT_FALSE(page->saleInProgress()->isLocked());

    // Emptied, the journal holds nothing to offer at the next start.
    page->cartModel()->destroyRow(0);
    EXPECT_EQ(core::startOffer(journalOnDisk()), core::StartOffer::Nothing);
}

TEST_F(JournalTest, APostInFlightWhenTheProgramWasKilledIsCheckedAtTheNextStartNeverDoubled) {
    signInTo(kNfceUnit);
    // The backend takes 2 seconds to store the sale; the program is killed before it answers.
    ASSERT_TRUE(harness->sandbox.setFault(
        {{"method", "POST"}, {"path", "/private/v1/pos"}, {"delay_ms", 2000}, {"times", 1}}));
    runAndKill("post", true);
    const core::SaleJournal kept = journalOnDisk();
    ASSERT_EQ(kept.inFlight.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return unitOneSales().size() == 1; }, 8000))
        << "the backend stored it all the same";

    restartProgram();
    auto* page = signInToUnitOne(*harness);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostCheckDialog>() != nullptr; }));
    auto* check = harness->topDialog<PostCheckDialog>();
    ASSERT_TRUE(waitFor([&] { return !check->isAsking(); }));
    ASSERT_EQ(check->verdict(), core::CheckVerdict::Stored);
    const std::int64_t stored = *unitOneSales()[0].id;
    EXPECT_TRUE(check->outcomeText().contains(QStringLiteral("venda #%1").arg(stored)));
    QTest::mouseClick(check->foundButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
    EXPECT_EQ(harness->session.readInt(core::session_keys::idXML), stored);
    EXPECT_FALSE(harness->topDialog<RecoverSaleDialog>()) << "the cart was sold";
    EXPECT_EQ(core::startOffer(journalOnDisk()), core::StartOffer::Nothing);
    EXPECT_EQ(unitOneSales().size(), 1u);
}

} // namespace
} // namespace pdv::app::sale_flow_test
