// PaymentController against the sandbox, the emulated SAT device and the directory spooler: the
// post-sale dialog, the fiscal issue in both kinds of unit, the receipts, and what the operator
// sees when the backend or the device fails. Each case checks that no sale is lost or doubled.
#include "app/components/failure_dialog.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/payment/completion/busy_card.h"
#include "app/views/payment/completion/device_message_dialog.h"
#include "app/views/payment/completion/post_check_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/completion/receipt_preview_dialog.h"
#include "app/views/shell/home_page.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/sat/io_service.h"
#include "core/session/session_keys.h"
#include "core/text/number_text.h"
#include "sale_flow_fixture.h"

#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <chrono>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::waitFor;

// Returns an empty QString when the navigator has no message bar, so a comparison fails cleanly
// instead of dereferencing null.
QString barText(Navigator& navigator) {
    return navigator.messageBar() ? navigator.messageBar()->text() : QString();
}

std::string money(double amount) {
    return "R$ " + core::fixedCommaText(amount, 2);
}

// The receipt figure after its label ("TOTAL" -> "R$ 45,00").
class CompletionTest : public SaleFlowTest {
protected:
    // A cart of two products (one with an item discount) and a service, 10,00 off the sale, paid
    // in cash with 5,00 of change; its figures: 2 × 39,90 + 29,90 + 45,00 = 154,70, less 4,70 and
    // 10,00: 140,00 due.
    core::SaleDraft discountedDraft() {
        // The 4.7 on the shampoo row is its item discount; the last two arguments are the 10,00
        // sale discount and the 5,00 change described above.
        return paidDraft({row("Shampoo Hidratante 300ml", 2, 4.7), row("Óleo para Barba 30ml", 1),
                          row("Corte Masculino", 1)},
                         professionalId("Ana Souza"), 10.0, 5.0);
    }

    // Presses a post-sale button and waits for the fresh sale screen that follows.
    void choose(QPushButton* button) {
        ASSERT_TRUE(button);
        // The current home page is captured before the click so waitForNewShell can tell a fresh
        // sale screen from the old one.
        QWidget* before = harness->homePage();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitForNewShell(before)) << "a fresh sale screen 2 seconds later";
    }

    // Posts and issues the fiscal document from the post-sale dialog; the sale id. Waits for the
    // issue to end and, when it issued, for the receipt and (SAT) the backend's answer to the
    // CF-e.
    std::int64_t postAndIssue(const core::SaleDraft& draft) {
        const std::int64_t saleId = post(draft);
        // The spies are set up after the post but before the issue button is pressed, so no signal
        // of the issue is missed.
        QSignalSpy issued(controller().get(), &PaymentController::issueFinished);
        QSignalSpy printed(controller().get(), &PaymentController::printFinished);
        QSignalSpy sent(controller().get(), &PaymentController::cfeSent);
        auto* dialog = harness->topDialog<PostSaleDialog>();
        EXPECT_TRUE(dialog && dialog->issueButton());
        // Without the dialog or its issue button the helper returns the id unissued, and the
        // failed expectation above reports why.
        if (!dialog || !dialog->issueButton())
            return saleId;
        choose(dialog->issueButton());
        EXPECT_TRUE(waitFor([&] { return issued.count() > 0; }, 15000));
        // issueFinished's second argument is success. Only a successful issue waits for the print
        // and, for a company using SAT, for cfeSent.
        if (!issued.isEmpty() && issued.first().at(1).toBool()) {
            EXPECT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
            // A missing company reads as a default Company; comparing isUsingSat with true also
            // treats an unset value as no SAT.
            if (core::sessionCompany(harness->session).value_or(core::Company{}).isUsingSat ==
                true) {
                EXPECT_TRUE(waitFor([&] { return sent.count() > 0; }, 15000));
            }
        }
        return saleId;
    }

    std::filesystem::path dataDir() const { return files.filePath("dados").toStdString(); }

    // The kept CF-e of an issued sale, as the keeper names its files.
    core::AuthorizedCfe keptCfe(const core::Sale& issued) {
        // A missing id or access key becomes 0 or an empty key, so the file names built from it
        // point at nothing real.
        return {.saleId = issued.id.value_or(0),
                .accessKey = issued.accessKey.value_or(""),
                .companyId = harness->session.readInt(core::session_keys::companyId)};
    }
};

TEST_F(CompletionTest, AnNfceSaleIsIssuedAndItsReceiptTotalsWhatWasPaid) {
    signInTo(kNfceUnit);
    const core::SaleDraft draft = discountedDraft();
    // 154,70 less the 4,70 item discount and the 10,00 sale discount is 140,00.
    EXPECT_DOUBLE_EQ(draft.header.total, 140.0);
    const std::int64_t saleId = post(draft);
    ASSERT_GT(saleId, 0);

    auto* dialog = harness->topDialog<PostSaleDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->issueButton()) << "the unit has a state tax id";
    EXPECT_EQ(dialog->issueButton()->text(), " EMITIR NFE");
    EXPECT_EQ(dialog->receiptButton()->text(), " EMITIR RECIBO");
    EXPECT_EQ(dialog->newSaleButton()->text(), "NOVA VENDA");
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    choose(dialog->issueButton());
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    EXPECT_TRUE(printed.first().at(0).toBool()) << printed.first().at(1).toString().toStdString();

    const core::Sale issued = sale(saleId);
    EXPECT_EQ(issued.status, "ISSUED");
    EXPECT_DOUBLE_EQ(issued.total, 140.0) << "the general discount is posted";
    // The posted discount is the 4,70 on the item plus the 10,00 on the sale.
    EXPECT_DOUBLE_EQ(issued.discount, 14.7);
    ASSERT_EQ(receiptFiles().size(), 1);
    const auto lines = receipt(0);
    // The NFC-e holds the products only: 2 × 39,90 + 29,90 less 4,70 is 105,00 of the 150,00
    // the lines are worth, so 7,00 of the general discount falls on it.
    EXPECT_EQ(figure(lines, "TOTAL"), money(98.0));
    EXPECT_NE(lineStartingWith(lines, "Nota Fiscal Eletronica - NFC-E"), "");
    // The copy's name is built from the session's company id, the sale id and the sale's access
    // key.
    const std::string copy =
        core::nfceFileName(harness->session.readInt(core::session_keys::companyId), saleId,
                           issued.accessKey.value_or(""));
    EXPECT_TRUE(QFile::exists(QString::fromStdString((dataDir() / copy).string())))
        << "the copy of the authorised document, named by its sale and its own key";
    // Printed to a folder: the receipt shows on screen over the fresh sale screen.
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<ReceiptPreviewDialog>() != nullptr; }));
    EXPECT_TRUE(harness->topDialog<ReceiptPreviewDialog>()->receiptText().contains("NFC-E"));
}

TEST_F(CompletionTest, ASatSaleIsIssuedOnTheDeviceKeptUntilTakenAndNeverIssuedTwice) {
    signInTo(kSatUnit);
    const std::int64_t saleId = postAndIssue(discountedDraft());

    const core::Sale issued = sale(saleId);
    EXPECT_EQ(issued.status, "ISSUED");
    ASSERT_EQ(issued.accessKey.value_or("").size(), 44u);
    core::DiskFiscalFolder folder(dataDir());
    // pending() returns an optional record; an empty cfes list in it means no kept CF-e is waiting
    // to be sent.
    const auto pending = core::AuthorizedCfeKeeper(folder).pending();
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->cfes.empty()) << "the backend took it: no mark left";
    // The different fallbacks ("" for the file, "-" for the XML) make a missing file and a missing
    // XML fail instead of matching as two empties.
    EXPECT_EQ(folder.read(core::authorizedCfeFileName(keptCfe(issued))).value_or(""),
              issued.authorizationXml.value_or("-"))
        << "the authorised document is kept";
    EXPECT_TRUE(folder.read(core::sentCfeFileName(keptCfe(issued)))) << "the document sent";
    ASSERT_EQ(receiptFiles().size(), 1);
    const auto first = receipt(0);
    EXPECT_NE(lineStartingWith(first, "Nota Fiscal Eletronica - SAT"), "");
    // The CF-e holds the products: 105,00 less their 7,00 share of the general discount.
    EXPECT_EQ(figure(first, "TOTAL"), money(98.0));

    // Issuing it again prints the same CF-e and never reaches the device: the same number.
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    // Two calls back to back: the second finds the first still running and is refused with the
    // message bar text, so only one print follows.
    controller()->emitNfe(saleId);
    controller()->emitNfe(saleId);
    EXPECT_EQ(barText(navigator()), "A emissão do cupom fiscal desta venda já está em andamento.");
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    ASSERT_TRUE(waitFor([&] { return receiptFiles().size() == 2; }));
    // The reprint's "Nota:" line matches the first receipt's line, so the same CF-e was printed
    // again, not a new one.
    EXPECT_EQ(lineStartingWith(receipt(1), "Nota:"), lineStartingWith(first, "Nota:"));
}

TEST_F(CompletionTest, TheReceiptWithoutFiscalValueIsShownThenPrinted) {
    signInTo(kNfceUnit);
    const std::int64_t saleId = post(discountedDraft());
    auto* dialog = harness->topDialog<PostSaleDialog>();
    ASSERT_TRUE(dialog);
    // The operator reads the sale's number and the change to hand back (145,00 in cash for
    // 140,00).
    ASSERT_TRUE(dialog->numberLabel() && dialog->changeLabel());
    EXPECT_EQ(dialog->numberLabel()->text(), QStringLiteral("Venda nº %1").arg(saleId));
    EXPECT_EQ(dialog->changeLabel()->text(), QStringLiteral("Troco: R$\u00A05,00"));
    // F4 opens the preview of the receipt without fiscal value; nothing is printed until its print
    // button is pressed.
    QTest::keyClick(dialog, Qt::Key_F4);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<ReceiptPreviewDialog>() != nullptr; }));
    auto* preview = harness->topDialog<ReceiptPreviewDialog>();
    EXPECT_TRUE(preview->receiptText().contains("RECIBO SEM VALOR FISCAL"));
    EXPECT_TRUE(receiptFiles().isEmpty()) << "seeing it prints nothing";
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    choose(preview->printButton());
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    ASSERT_EQ(receiptFiles().size(), 1);
    const auto lines = receipt(0);
    EXPECT_EQ(figure(lines, "TOTAL"), money(140.0)) << "the whole sale, services included";
    EXPECT_EQ(figure(lines, "DESCONTO"), money(14.7));
    // The 145,00 handed over for 140,00 leaves 5,00 of change, which the printed receipt shows.
    EXPECT_EQ(figure(lines, "TROCO"), money(5.0)) << "the change the customer got";
    EXPECT_EQ(sale(saleId).status, "DONE") << "nothing issued";

    // Paid to the cent: no change line in the dialog.
    post(paidDraft({row("Corte Masculino", 1)}, professionalId("Ana Souza")));
    ASSERT_TRUE(harness->topDialog<PostSaleDialog>());
    EXPECT_FALSE(harness->topDialog<PostSaleDialog>()->changeLabel());
    EXPECT_TRUE(harness->topDialog<PostSaleDialog>()->numberLabel());
}

TEST_F(CompletionTest, ACfeTheBackendDidNotTakeIsPrintedKeptAndSentAfterTheNextSale) {
    signInTo(kSatUnit);
    // The next CF-e PUT answers 500 with a message body, so the device's CF-e exists but the
    // backend does not take it.
    ASSERT_TRUE(harness->sandbox.failNext("PUT", "/private/v1/pos/cfe_issue", 500,
                                          R"({"messages": ["fora do ar"]})"));
    const std::int64_t first =
        postAndIssue(paidDraft({row("Gel Fixador 250g", 2)}, professionalId("Ana Souza")));
    ASSERT_TRUE(waitFor([&] { return dialogOf<WarningDialog>() != nullptr; }));
    EXPECT_TRUE(dialogOf<WarningDialog>()->text().contains("enviado de novo"));
    EXPECT_EQ(receiptFiles().size(), 1) << "the customer's CF-e exists: its receipt prints";
    // At the backend the sale still has no access key.
    EXPECT_FALSE(sale(first).accessKey) << "the backend does not have it yet";
    core::DiskFiscalFolder folder(dataDir());
    ASSERT_EQ(core::AuthorizedCfeKeeper(folder).pending()->cfes.size(), 1u);

    // Issuing that sale again sends the kept CF-e, never a second one to the device.
    QSignalSpy taken(controller().get(), &PaymentController::cfeSent);
    // Posting the next sale triggers the send of the kept CF-e. The first cfeSent carries the
    // first sale's id and success, and the backend then holds its 44-character key.
    const std::int64_t second = post(paidDraft({row("Barba", 1)}, professionalId("Ana Souza")));
    ASSERT_TRUE(waitFor([&] { return taken.count() > 0; }));
    EXPECT_EQ(taken.first().at(0).toLongLong(), first);
    EXPECT_TRUE(taken.first().at(1).toBool());
    EXPECT_NE(first, second);
    EXPECT_EQ(sale(first).accessKey.value_or("").size(), 44u);
    EXPECT_TRUE(core::AuthorizedCfeKeeper(folder).pending()->cfes.empty());
}

TEST_F(CompletionTest, APendingCfeIsSentAgainAtTheNextStart) {
    signInTo(kSatUnit);
    // One refused PUT leaves one pending CF-e on disk.
    ASSERT_TRUE(harness->sandbox.failNext("PUT", "/private/v1/pos/cfe_issue", 500));
    const std::int64_t saleId =
        postAndIssue(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    core::DiskFiscalFolder folder(dataDir());
    ASSERT_EQ(core::AuthorizedCfeKeeper(folder).pending()->cfes.size(), 1u);

    // The program closes and starts again over the same folder.
    harness->app.reset();
    test_support::settle();
    // The application is rebuilt over the same HTTP client, session and sandbox URL, so only the
    // disk folder links the two runs.
    harness->app = std::make_unique<KavrinPDV>(harness->http, harness->session,
                                               harness->sandbox.baseUrl().toStdString(),
                                               QStringLiteral("0.1.0"));
    // The new context must point at the same "dados" folder, or the keeper would find no pending
    // CF-e to send.
    context().fiscal.dataDir = files.filePath("dados").toStdString();
    harness->app->show();
    // The spy is attached before signing in so a send triggered by the sign-in is caught.
    QSignalSpy taken(controller().get(), &PaymentController::cfeSent);
    ASSERT_TRUE(harness->signInToShell(QStringLiteral("operador@kavrin.com.br"),
                                       QString::fromUtf8(kSatUnit)));
    ASSERT_TRUE(waitFor([&] { return taken.count() > 0; }));
    EXPECT_EQ(taken.first().at(0).toLongLong(), saleId);
    EXPECT_TRUE(taken.first().at(1).toBool());
    EXPECT_EQ(sale(saleId).status, "ISSUED");
    EXPECT_TRUE(core::AuthorizedCfeKeeper(folder).pending()->cfes.empty());
}

TEST_F(CompletionTest, AMissingDeviceLibraryIsNamedAndAFreshSaleScreenFollows) {
    signInTo(kSatUnit);
    // The library directory points at a folder with no device library, so the issue fails before
    // the device is reached.
    context().fiscal.satLibraryDir = files.filePath("sem-biblioteca").toStdString();
    const std::int64_t saleId =
        postAndIssue(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<FailureDialog>() != nullptr; }));
    auto* failure = harness->topDialog<FailureDialog>();
    EXPECT_EQ(failure->title(), "Cupom Fiscal não emitido");
    const QString text = failure->reason();
    EXPECT_TRUE(text.startsWith("O arquivo ") && text.endsWith(" não foi encontrado"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("SAT_EMULADOR")) << text.toStdString();
    EXPECT_TRUE(failure->retryButton()->isVisible());
    // The failed issue leaves the sale posted as DONE, and no receipt is printed.
    EXPECT_EQ(sale(saleId).status, "DONE") << "the sale stays posted";
    EXPECT_TRUE(receiptFiles().isEmpty());
}

TEST_F(CompletionTest, ADeviceRefusalSaysWhatToDo) {
    signInTo(kSatUnit);
    // The variable is set only for this issue, so the emulated device refuses it; unsetting it
    // afterwards keeps it from reaching later cases.
    setenv("KAVRIN_SATEMU_ACTIVATION_CODE", "87654321", 1);
    const std::int64_t saleId =
        postAndIssue(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    unsetenv("KAVRIN_SATEMU_ACTIVATION_CODE");
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<DeviceMessageDialog>() != nullptr; }));
    auto* dialog = harness->topDialog<DeviceMessageDialog>();
    EXPECT_FALSE(dialog->advice().isEmpty()) << "06001: what the operator should do";
    EXPECT_TRUE(dialog->advice().contains("ativação")) << dialog->advice().toStdString();
    EXPECT_EQ(sale(saleId).status, "DONE");
    core::DiskFiscalFolder folder(dataDir());
    // A refused issue leaves no CF-e waiting to be sent.
    EXPECT_TRUE(core::AuthorizedCfeKeeper(folder).pending()->cfes.empty());
}

TEST_F(CompletionTest, ARefusedPostKeepsNothingAndSaysSo) {
    signInTo(kNfceUnit);
    // The next POST of a sale answers 422 with a message; the operator sees a generic text, and
    // the register stays empty.
    ASSERT_TRUE(harness->sandbox.failNext("POST", "/private/v1/pos", 422,
                                          R"({"messages": ["Caixa fechado"]})"));
    // shared_ptr so that a callback arriving late still writes to live memory.
    auto outcome = std::make_shared<std::optional<PostOutcome>>();
    controller()->create(paidDraft({row("Barba", 1)}, professionalId("Ana Souza")),
                         [outcome](PostOutcome told) { *outcome = told; });
    ASSERT_TRUE(waitFor([&] { return outcome->has_value(); }));
    EXPECT_EQ(*outcome, PostOutcome::Refused);
    ASSERT_TRUE(harness->topDialog<MessageDialog>());
    EXPECT_EQ(harness->topDialog<MessageDialog>()->text(), "Não foi possível realizar a venda!");
    EXPECT_TRUE(registerSales().empty());
}

TEST_F(CompletionTest, APostWhoseOutcomeIsUnknownIsCheckedByItsKeyNeverPostedTwice) {
    signInTo(kNfceUnit);
    const core::SaleDraft draft = paidDraft({row("Barba", 1)}, professionalId("Ana Souza"));
    // The answer comes after the client gave up: the sale is stored, the client does not know.
    ASSERT_TRUE(harness->sandbox.setFault(
        {{"method", "POST"}, {"path", "/private/v1/pos"}, {"delay_ms", 1500}, {"times", 1}}));
    // A 400 ms transfer timeout is shorter than the 1500 ms delay, so the client gives up before
    // the answer and cannot know the outcome.
    harness->qtHttp.setTransferTimeout(std::chrono::milliseconds(400));
    auto outcomes = std::make_shared<std::vector<PostOutcome>>();
    controller()->create(draft, [outcomes](PostOutcome told) { outcomes->push_back(told); });
    // Meanwhile the backend cannot be asked about the attempt's key either.
    const QString lookup = QStringLiteral("/private/v1/pos/attempts/") +
                           QString::fromStdString(controller()->attemptKey());
    // The key is read right after create() so it names this attempt. Looking it up answers 503
    // until clearFaults below lifts the fault.
    ASSERT_TRUE(harness->sandbox.failNext("GET", lookup, 503, {}, 0));
    ASSERT_TRUE(waitFor([&] { return !outcomes->empty(); }));
    // The 30 s timeout is restored once the outcome arrives, so later requests are not cut short.
    harness->qtHttp.setTransferTimeout(std::chrono::seconds(30));
    EXPECT_EQ(outcomes->front(), PostOutcome::Unconfirmed);
    // QPointer because the check dialog may be closed and deleted by the flow.
    QPointer<PostCheckDialog> check = harness->topDialog<PostCheckDialog>();
    ASSERT_TRUE(check);
    // The check asks first; only once it has stopped asking are the verdict and the buttons
    // meaningful.
    ASSERT_TRUE(waitFor([&] { return !check->isAsking(); }));
    EXPECT_EQ(check->verdict(), core::CheckVerdict::CannotAsk);
    EXPECT_TRUE(check->outcomeText().startsWith("Não foi possível consultar o sistema"))
        << check->outcomeText().toStdString();
    EXPECT_TRUE(check->refreshButton()->isVisible());
    EXPECT_FALSE(check->foundButton()->isVisible() || check->notThereButton()->isVisible())
        << "nothing is offered on a guess";

    // Finishing the same cart again, even paid another way, checks instead of posting.
    check->reject();
    core::SaleDraft repaid = draft;
    // Changing the payment method to PIX still yields a check, not a new post, for the same cart.
    repaid.payments[0].company_payment_method_id = method("PIX").id.value_or(0);
    controller()->create(repaid, [outcomes](PostOutcome told) { outcomes->push_back(told); });
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostCheckDialog>() != nullptr; }));
    check = harness->topDialog<PostCheckDialog>();
    // Counts only POST requests among those matching the sales path; the attempt lookups are GETs
    // and add nothing.
    const auto posts = [&] {
        std::size_t count = 0;
        for (const auto& request : harness->http.matching("/private/v1/pos"))
            count += request.method == core::HttpMethod::Post;
        return count;
    };
    EXPECT_EQ(posts(), 1u) << "one post only";

    // Once the sandbox stored it and answers again, asking again finds it by its key.
    ASSERT_TRUE(waitFor([&] { return registerSales().size() == 1; }, 8000));
    ASSERT_TRUE(harness->sandbox.clearFaults());
    // Any ask still running is waited out first, so the refresh click starts a new ask instead of
    // landing on a busy dialog.
    ASSERT_TRUE(waitFor([&] { return !check->isAsking(); }));
    QTest::mouseClick(check->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return !check->isAsking() && check->verdict() == core::CheckVerdict::Stored; }));
    EXPECT_TRUE(
        check->outcomeText().contains(QStringLiteral("venda #%1").arg(*registerSales()[0].id)));
    // Confirming that the sale was found reports it as Posted and opens the post-sale dialog. The
    // session's idXML is then the stored sale's id, the register holds one sale, and there is one
    // POST.
    QTest::mouseClick(check->foundButton(), Qt::LeftButton);
    EXPECT_EQ(outcomes->back(), PostOutcome::Posted);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
    EXPECT_EQ(harness->session.readInt(core::session_keys::idXML), registerSales()[0].id);
    EXPECT_EQ(registerSales().size(), 1u) << "never doubled";
    EXPECT_EQ(posts(), 1u);
    EXPECT_EQ(controller()->startOffer(), core::StartOffer::Nothing) << "the journal is settled";
}

} // namespace
} // namespace pdv::app::sale_flow_test
