// Cancelling a sale (on the SAT device within its window, at the backend only after it; the backend
// told exactly once) and e-mailing its fiscal document through EmailDialog.
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/views/payment/completion/email_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "core/sat/io_service.h"
#include "sale_flow_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::waitFor;

class CancelAndEmailTest : public SaleFlowTest {
protected:
    // A posted and issued sale of the unit (issued from the controller, no post-sale flow).
    core::Sale issuedSale() {
        // The post-sale dialog is closed with its new-sale button before issuing, and the sale is
        // read again after issue(), so the caller gets the issued status, emission time and key
        // rather than the posted draft.
        const std::int64_t saleId = post(
            paidDraft({row("Gel Fixador 250g", 2), row("Barba", 1)}, professionalId("Ana Souza")));
        harness->topDialog<PostSaleDialog>()->newSaleButton()->click();
        issue(saleId);
        return sale(saleId);
    }

    // Cancels and waits for the outcome the caller hears.
    bool cancel(const core::Sale& target, const std::string& reason) {
        // The answer lives in a shared_ptr so that a callback arriving after this helper has given
        // up still writes to live memory; an empty optional means no answer yet.
        auto result = std::make_shared<std::optional<bool>>();
        controller()->cancelSale(target, reason, [result](bool done) { *result = done; });
        // After 15000 ms without an answer the expectation fails, and value_or(false) then reports
        // a failed cancel instead of reading an empty optional.
        EXPECT_TRUE(waitFor([&] { return result->has_value(); }, 15000));
        return result->value_or(false);
    }

    // The device's cancel CF-e is looked for under the "dados" folder, named by
    // cancelSaleCfeFileName for the sale id; its presence is what the tests take as the device
    // having been asked to cancel.
    bool cancelFileExists(std::int64_t saleId) const {
        return QFile::exists(
            QDir(files.filePath("dados"))
                .filePath(QString::fromStdString(core::cancelSaleCfeFileName(saleId))));
    }

    // Only DELETE requests count, each adding the bool's 0 or 1. The path is matched with a
    // trailing "?", so requests on the same sale without a query string are not counted.
    std::size_t backendCancels(std::int64_t saleId) const {
        std::size_t count = 0;
        for (const auto& request :
             harness->http.matching("/private/v1/pos/" + std::to_string(saleId) + "?")) {
            count += request.method == core::HttpMethod::Delete;
        }
        return count;
    }
};

TEST_F(CancelAndEmailTest, WithinTheDeviceWindowTheCfeIsCancelledAndTheBackendToldOnce) {
    signInTo(kSatUnit);
    const core::Sale target = issuedSale();
    ASSERT_EQ(target.status, "ISSUED");
    ASSERT_TRUE(target.emissionAt);

    // The receipt count is taken first so the cancellation's extract is found at index
    // receiptsBefore, as the one file the cancel adds.
    const int receiptsBefore = int(receiptFiles().size());
    // The spy is attached before cancelling so a printFinished emitted during the cancel is not
    // missed.
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    EXPECT_TRUE(cancel(target, "Cliente desistiu"));
    ASSERT_TRUE(harness->topDialog<SuccessCard>());
    EXPECT_EQ(harness->topDialog<SuccessCard>()->text(), "Venda cancelada com sucesso!");
    EXPECT_TRUE(cancelFileExists(*target.id)) << "the device's cancel CF-e";
    EXPECT_EQ(backendCancels(*target.id), 1u);
    // The cancellation's extract prints, naming the cancelled CF-e.
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    // printFinished carries success first and an error text second; the text is streamed so a
    // failed print says why.
    EXPECT_TRUE(printed.first().at(0).toBool()) << printed.first().at(1).toString().toStdString();
    ASSERT_EQ(int(receiptFiles().size()), receiptsBefore + 1);
    const auto extract = receipt(receiptsBefore);
    EXPECT_NE(lineStartingWith(extract, "CANCELAMENTO"), "");
    EXPECT_NE(lineStartingWith(extract, "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), "");
    // The sale is read back from the backend: the cancel sets DELETED there and stores the reason
    // given.
    const core::Sale after = sale(*target.id);
    EXPECT_EQ(after.status, "DELETED");
    EXPECT_EQ(after.reasonForCancel, "Cliente desistiu");
}

TEST_F(CancelAndEmailTest, AfterTheDeviceWindowOnlyTheBackendCancels) {
    signInTo(kSatUnit);
    core::Sale target = issuedSale();
    // Only this local copy gets an emission time far in the past, which puts it outside the
    // device's window. The backend's record keeps its real time.
    target.emissionAt = core::DateTime{.year = 2020, .month = 1, .day = 1, .hour = 10, .utc = true};

    EXPECT_TRUE(cancel(target, "Erro de digitação"));
    EXPECT_FALSE(cancelFileExists(*target.id)) << "the device was not called";
    EXPECT_EQ(backendCancels(*target.id), 1u);
    EXPECT_EQ(sale(*target.id).status, "DELETED");
}

TEST_F(CancelAndEmailTest, ABackendRefusalAfterTheDeviceCancelledIsToldAndTheRetrySkipsTheDevice) {
    signInTo(kSatUnit);
    const core::Sale target = issuedSale();
    const std::string path = "/private/v1/pos/" + std::to_string(*target.id);
    // The next two DELETEs on this sale answer 500 with an empty body. The third DELETE goes
    // through, which is why three are counted at the end.
    ASSERT_TRUE(harness->sandbox.failNext("DELETE", QString::fromStdString(path), 500, {}, 2));

    // Each failed try still says what the device did, the second too (the device is not asked
    // again: it refuses a second cancel).
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(cancel(target, "Troca")) << attempt;
        ASSERT_TRUE(harness->topDialog<MessageDialog>()) << attempt;
        EXPECT_TRUE(harness->topDialog<MessageDialog>()->text().contains("cancelado no SAT"))
            << attempt;
        // The device's cancel file from the first try stays on disk, while the backend still holds
        // the sale as ISSUED.
        EXPECT_TRUE(cancelFileExists(*target.id));
        EXPECT_EQ(sale(*target.id).status, "ISSUED");
        // Accepting the dialog dismisses it, so the next try's topDialog check sees that try's own
        // dialog.
        harness->topDialog<MessageDialog>()->accept();
    }
    // Two refused DELETEs plus this accepted one make the three counted below.
    EXPECT_TRUE(cancel(target, "Troca"));
    EXPECT_EQ(backendCancels(*target.id), 3u);
    EXPECT_EQ(sale(*target.id).status, "DELETED");
}

TEST_F(CancelAndEmailTest, ACancellationWhoseAnswerWasLostIsReadBackNotReportedFailed) {
    signInTo(kNfceUnit);
    const core::Sale target = issuedSale();
    // The backend cancels the sale, then the connection closes before the answer: the request
    // may be sent again by the HTTP layer and meet "already cancelled".
    const std::string path = "/private/v1/pos/" + std::to_string(*target.id);
    // The sandbox applies the next DELETE and then drops the connection without answering.
    ASSERT_TRUE(harness->sandbox.storeThenDropNext("DELETE", QString::fromStdString(path)));
    EXPECT_TRUE(cancel(target, "Cliente desistiu"));
    ASSERT_TRUE(harness->topDialog<SuccessCard>());
    EXPECT_EQ(harness->topDialog<SuccessCard>()->text(), "Venda cancelada com sucesso!");
    EXPECT_EQ(sale(*target.id).status, "DELETED");

    // A second try of a cancelled sale (the operator did not see the first outcome) is no
    // failure either.
    harness->topDialog<SuccessCard>()->accept();
    // The target copy still reads ISSUED, so this asks to cancel again, and the backend's "already
    // cancelled" must still end in the success card.
    EXPECT_TRUE(cancel(target, "Cliente desistiu"));
    EXPECT_EQ(harness->topDialog<SuccessCard>()->text(), "Venda cancelada com sucesso!");
}

TEST_F(CancelAndEmailTest, ADeviceRefusalStopsTheCancellationAndSaysWhy) {
    signInTo(kSatUnit);
    const core::Sale first = issuedSale();
    issuedSale(); // the device cancels only its last sale

    // The first sale is no longer the device's last, so the device refuses. No DELETE reaches the
    // backend, and the sale stays ISSUED.
    EXPECT_FALSE(cancel(first, "Troca"));
    ASSERT_TRUE(harness->topDialog<MessageDialog>());
    const QString text = harness->topDialog<MessageDialog>()->text();
    EXPECT_TRUE(text.startsWith("Erro no cancelamento da ultima venda")) << text.toStdString();
    EXPECT_TRUE(text.contains("07002")) << text.toStdString();
    // Two spaces before "em" is what the step lines look like; their absence shows that only the
    // heading and the device's code reach the operator.
    EXPECT_FALSE(text.contains("  em ")) << "the steps go to the log";
    EXPECT_EQ(backendCancels(*first.id), 0u);
    EXPECT_EQ(sale(*first.id).status, "ISSUED");
}

TEST_F(CancelAndEmailTest, TheFiscalDocumentIsEmailedWithASuffixButton) {
    signInTo(kNfceUnit);
    const core::Sale target = issuedSale();
    // The dialog is built straight from the context and the sale id and pushed on the navigator,
    // without the post-sale flow; it offers three suffix buttons.
    auto* modal = new EmailDialog(context(), *target.id);
    navigator().push(modal);
    ASSERT_EQ(modal->suffixButtons().size(), 3);

    // Confirming with an empty field shows the validation label, and no print request is sent.
    QTest::mouseClick(modal->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(modal->validation()->isVisible()) << "an empty field is refused";
    EXPECT_TRUE(harness->http.matching("nfces/print").empty());

    QTest::keyClicks(modal->field(), "cliente");
    // The first suffix button appends its domain to the typed name, giving the full address
    // checked below.
    QTest::mouseClick(modal->suffixButtons()[0], Qt::LeftButton);
    EXPECT_EQ(modal->field()->text(), "cliente@gmail.com");
    // The next GET to the print path answers 500; Return submits like the confirm button, and the
    // dialog stays busy while the request is in flight.
    ASSERT_TRUE(harness->sandbox.failNext("GET", "/private/v1/nfces/print", 500));
    QTest::keyClick(modal->field(), Qt::Key_Return);
    EXPECT_TRUE(modal->isBusy());
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(harness->topDialog<MessageDialog>()->text(),
              "Não foi possível enviar, tente novamente!");
    EXPECT_FALSE(modal->isFinished()) << "the address typed is kept";
    harness->topDialog<MessageDialog>()->accept();

    // QPointer, because a successful send may delete the dialog; the check after it accepts either
    // a deleted or a finished dialog.
    QPointer<EmailDialog> open(modal);
    QTest::mouseClick(modal->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(harness->topDialog<SuccessCard>()->text(), "NFE enviada com sucesso!");
    EXPECT_TRUE(!open || open->isFinished());
    const auto sent = harness->http.matching("nfces/print");
    // Two print requests are expected: the refused one and the one that went through. The address
    // travels as the "email" query item and is compared fully decoded.
    ASSERT_EQ(sent.size(), 2u);
    const QUrlQuery query(QUrl(QString::fromStdString(sent.back().url)));
    EXPECT_EQ(query.queryItemValue("email", QUrl::FullyDecoded), "cliente@gmail.com");
}

} // namespace
} // namespace pdv::app::sale_flow_test
