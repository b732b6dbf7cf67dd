// Never a doubled, lost or misfiled sale: a stored sale whose answer was lost, the check of a post
// whose outcome is unknown (by its key, never by likeness), a backend that cannot be reached, and
// the paid cart locked from its post until the fresh sale screen.
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/views/payment/completion/post_check_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/payment_dialog.h"
#include "app/views/sale/remove_item_dialog.h"
#include "app/views/sale/sale_in_progress.h"
#include "app/views/shell/home_page.h"
#include "core/sale/sale_journal_file.h"
#include "core/session/session_keys.h"
#include "sale/sale_screen_fixture.h"
#include "sale_flow_fixture.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::settle;
using test_support::waitFor;

class IntegrityTest : public SaleFlowTest {
protected:
    using Outcomes = std::shared_ptr<std::vector<PostOutcome>>;

    Outcomes create(const core::SaleDraft& draft) {
        auto outcomes = std::make_shared<std::vector<PostOutcome>>();
        controller()->create(draft, [outcomes](PostOutcome told) { outcomes->push_back(told); });
        return outcomes;
    }

    std::size_t postsSent() const {
        std::size_t count = 0;
        for (const auto& request : harness->http.matching("/private/v1/pos"))
            count += request.method == core::HttpMethod::Post;
        return count;
    }

    // The check shown now, once it has its answer.
    PostCheckDialog* answeredCheck() {
        auto* check = harness->topDialog<PostCheckDialog>();
        if (check) {
            EXPECT_TRUE(waitFor([&] { return !check->isAsking(); }));
        }
        return check;
    }

    core::SaleJournal journalOnDisk() {
        return core::SaleJournalFolder(files.filePath("dados/journal").toStdString())
            .load(harness->session.readInt(core::session_keys::operatorId).value_or(0),
                  harness->session.readInt(core::session_keys::companyId).value_or(0));
    }

    QString bar() {
        return navigator().messageBar() ? navigator().messageBar()->text() : QString();
    }

    // Every text the bar shows from now on: the receipt's own outcome may follow a notice at once.
    std::shared_ptr<QStringList> barTexts() {
        auto texts = std::make_shared<QStringList>();
        QObject::connect(&navigator(), &Navigator::messageShown, &navigator(),
                         [texts](const QString& text) { texts->append(text); });
        return texts;
    }
    static bool anyContains(const QStringList& texts, const char* part) {
        return std::any_of(texts.begin(), texts.end(),
                           [part](const QString& text) { return text.contains(part); });
    }
};

TEST_F(IntegrityTest, ASaleStoredWhoseAnswerWasLostIsPostedOnce) {
    signInTo(kNfceUnit);
    // The backend stores the sale, then the connection closes before any byte of the answer (the
    // HTTP layer may then send the POST again on its own).
    ASSERT_TRUE(harness->sandbox.storeThenDropNext("POST", "/private/v1/pos"));
    const auto outcomes =
        create(paidDraft({row("Corte Masculino", 1)}, professionalId("Ana Souza")));
    ASSERT_TRUE(waitFor([&] { return !outcomes->empty(); }, 15000));
    if (outcomes->front() == PostOutcome::Unconfirmed) {
        // The answer was lost for good: asking by the key finds the sale.
        auto* check = answeredCheck();
        ASSERT_TRUE(check);
        ASSERT_EQ(check->verdict(), core::CheckVerdict::Stored);
        QTest::mouseClick(check->foundButton(), Qt::LeftButton);
    }
    EXPECT_EQ(outcomes->back(), PostOutcome::Posted);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
    const auto sales = registerSales();
    ASSERT_EQ(sales.size(), 1u) << "never doubled";
    EXPECT_EQ(harness->session.readInt(core::session_keys::idXML), sales[0].id);
    EXPECT_TRUE(journalOnDisk().inFlight.empty()) << "settled in the journal";
}

TEST_F(IntegrityTest, TheCheckNeverOffersAnOlderIdenticalSaleAndFinishingAgainStoresOnce) {
    signInTo(kNfceUnit);
    const core::SaleDraft draft = paidDraft({row("Barba", 1)}, professionalId("Ana Souza"));
    // The previous customer bought exactly the same.
    const std::int64_t older = post(draft);
    QTest::mouseClick(harness->topDialog<PostSaleDialog>()->newSaleButton(), Qt::LeftButton);
    settle();

    // This customer's post: the backend takes 1.5 s, the client gives up after 0.4 s.
    ASSERT_TRUE(harness->sandbox.setFault(
        {{"method", "POST"}, {"path", "/private/v1/pos"}, {"delay_ms", 1500}, {"times", 1}}));
    harness->qtHttp.setTransferTimeout(std::chrono::milliseconds(400));
    auto outcomes = create(draft);
    ASSERT_TRUE(waitFor([&] { return !outcomes->empty(); }));
    harness->qtHttp.setTransferTimeout(std::chrono::seconds(30));
    ASSERT_EQ(outcomes->front(), PostOutcome::Unconfirmed);
    auto* check = answeredCheck();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->verdict(), core::CheckVerdict::NotStored)
        << "the identical sale #" << older << " is not this attempt's";
    EXPECT_FALSE(check->foundButton()->isVisible());

    // "Finalizar de novo", and the cart finished again while the first post is still in the
    // backend: the same key, one sale.
    QTest::mouseClick(check->notThereButton(), Qt::LeftButton);
    EXPECT_EQ(outcomes->back(), PostOutcome::Released);
    outcomes = create(draft);
    ASSERT_TRUE(waitFor([&] { return !outcomes->empty(); }, 15000));
    EXPECT_EQ(outcomes->back(), PostOutcome::Posted);
    const std::int64_t saleId = harness->session.readInt(core::session_keys::idXML).value_or(-1);
    EXPECT_NE(saleId, older);
    QTest::qWait(1600); // the first post leaves the backend
    const auto sales = registerSales();
    ASSERT_EQ(sales.size(), 2u) << "the older sale and this one, never a third";
    EXPECT_EQ(postsSent(), 3u);
}

TEST_F(IntegrityTest, WithTheBackendDownTheSaleIsNotSentAndTheCartStays) {
    signInTo(kNfceUnit);
    const core::SaleDraft draft = paidDraft({row("Barba", 1)}, professionalId("Ana Souza"));
    harness->sandbox.stop();
    const auto outcomes = create(draft);
    ASSERT_TRUE(waitFor([&] { return !outcomes->empty(); }));
    EXPECT_EQ(outcomes->front(), PostOutcome::Refused);
    ASSERT_TRUE(harness->topDialog<MessageDialog>());
    EXPECT_TRUE(harness->topDialog<MessageDialog>()->text().startsWith(
        "A venda não foi enviada: não foi possível conectar ao sistema"))
        << harness->topDialog<MessageDialog>()->text().toStdString();
    EXPECT_FALSE(harness->topDialog<PostCheckDialog>()) << "nothing to check: nothing was sent";
    const auto journal = journalOnDisk();
    EXPECT_TRUE(journal.inFlight.empty());
    EXPECT_FALSE(journal.attemptKey.empty()) << "the cart keeps its key for the next try";
}

TEST_F(IntegrityTest, APaidCartIsLockedFromItsPostUntilTheFreshSaleScreen) {
    signInTo(kNfceUnit);
    auto* home = harness->homePage();
    ASSERT_TRUE(home);
    QPointer<SalesPage> page = qobject_cast<SalesPage*>(home->currentScreen());
    ASSERT_TRUE(page);
    page->checkRegister(); // the register was opened after the screen checked
    ASSERT_TRUE(waitFor([&] {
        return !page->cashierCheck().empty() && page->cashierCheck()[0].id == cashierId &&
               !page->cardProducts().empty() && !page->saleInProgress()->isLocked();
    }));
    harness->window().activateWindow();
    test_support::KeyClock clock;
    page->table()->setFocus();
    test_support::scanCode(*harness, clock, test_support::kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));

    // F10, cash for the whole amount, F10: posted.
    test_support::pressKey(*harness, clock, Qt::Key_F10);
    auto* modal = harness->topDialog<PaymentDialog>();
    ASSERT_TRUE(modal);
    ASSERT_TRUE(waitFor([&] { return modal->methodButtons().size() == 5; }));
    QTest::keyClick(modal->amountField(), Qt::Key_1, Qt::AltModifier); // Dinheiro
    QTest::keyClick(modal->amountField(), Qt::Key_F10);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
    EXPECT_TRUE(page->saleInProgress()->isLocked());

    // " EMITIR RECIBO": the dialog goes, the old cart stays on screen for 2 seconds.
    QTest::keyClick(harness->topDialog<PostSaleDialog>(), Qt::Key_F3);
    settle();
    ASSERT_EQ(navigator().dialogCount(), 0);
    ASSERT_EQ(harness->homePage(), home);
    page->table()->setFocus();
    page->table()->selectRowAt(0);
    const auto rowsBefore = page->cartModel()->cart().rows();
    const auto shown = barTexts();
    // Each step is checked at once: the fresh screen comes 2 seconds after the dialog went.
    test_support::scanCode(*harness, clock, test_support::kConditionerCode);
    settle();
    ASSERT_EQ(harness->homePage(), home) << "the machine was too slow to press keys in 2 s";
    EXPECT_TRUE(anyContains(*shown, "guardado para a próxima venda"))
        << shown->join(" | ").toStdString();
    test_support::pressKey(*harness, clock, Qt::Key_F10);
    EXPECT_FALSE(harness->topDialog<PaymentDialog>()) << "a paid cart is not paid again";
    EXPECT_TRUE(anyContains(*shown, "A venda já foi paga")) << shown->join(" | ").toStdString();
    test_support::pressKey(*harness, clock, Qt::Key_Plus, QStringLiteral("+"));
    test_support::pressKey(*harness, clock, Qt::Key_Delete);
    EXPECT_FALSE(harness->topDialog<RemoveItemDialog>());
    page->tapQuickItem(0);
    ASSERT_EQ(harness->homePage(), home);
    EXPECT_EQ(page->cartModel()->cart().rows(), rowsBefore) << "the paid cart never changes";
    EXPECT_EQ(postsSent(), 1u);

    // The fresh sale screen takes the code read meanwhile.
    ASSERT_TRUE(waitForNewShell(home));
    auto* fresh = qobject_cast<SalesPage*>(harness->homePage()->currentScreen());
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(waitFor([&] { return fresh->cartModel()->rowCount() == 1; }));
    EXPECT_EQ(fresh->cartModel()->cart().rows()[0].name, "Condicionador Reparador 300ml");
    EXPECT_EQ(registerSales().size(), 1u);
}

} // namespace
} // namespace pdv::app::sale_flow_test
