// What the operator sees when a receipt does not print or a fiscal document is not issued, and
// the fiscal documents kept on this computer tied to their own sale: against the sandbox, the
// emulated SAT device and the directory spooler.
#include "app/components/failure_dialog.h"
#include "app/views/payment/completion/busy_card.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "build_paths.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/session/session_keys.h"
#include "sale_flow_fixture.h"

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::waitFor;

// Fixture for the failure paths: `dataDir` is where kept fiscal files live, `unwritableFolder`
// makes the directory spooler fail on demand, and `waitForFailure` waits for the failure dialog
// the controller raises.
class IssueAndPrintFailuresTest : public SaleFlowTest {
protected:
    // The CF-e test writes a kept file straight into this folder, then reads it back from the
    // `core::legacyFolderName` subfolder after the next sale.
    std::filesystem::path dataDir() const { return files.filePath("dados").toStdString(); }

    // A folder the directory spooler cannot make: its parent is a file.
    std::string unwritableFolder() {
        // A plain file named "bloqueio" is written here, so any attempt to create "recibos"
        // beneath it fails. Pointing `printing.folder` there makes the spooler fail on demand.
        const QString blocker = files.filePath("bloqueio");
        QFile file(blocker);
        // A failed open is only recorded, and the path is still returned, so the later
        // expectations report what went wrong.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("um arquivo onde a pasta deveria estar");
        return (blocker + "/recibos").toStdString();
    }

    FailureDialog* waitForFailure() {
        // This waits up to 15 s and returns null if no dialog came, which is why every caller
        // checks the result with `ASSERT_TRUE`.
        EXPECT_TRUE(waitFor([&] { return dialogOf<FailureDialog>() != nullptr; }, 15000));
        return dialogOf<FailureDialog>();
    }
};

TEST_F(IssueAndPrintFailuresTest, AReceiptThatDoesNotPrintIsADialogNamingItThatPrintsAgain) {
    signInTo(kNfceUnit);
    const std::int64_t saleId =
        post(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    // The post-sale dialog is closed, so printing is started directly through the controller
    // rather than from that dialog's keys.
    harness->topDialog<PostSaleDialog>()->reject();
    // The working folder is kept here, so the retry can succeed once it is put back.
    const std::string folder = context().printing.folder;
    context().printing.folder = unwritableFolder();

    // In each `printFinished` emission the first argument is the success flag and the second is
    // the message, as read below.
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    controller()->printCupom(saleId);
    FailureDialog* failure = waitForFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), "Recibo não impresso") << "the receipt without fiscal value";
    EXPECT_FALSE(failure->reason().contains("error"))
        << "no driver words: " << failure->reason().toStdString();
    // The reason names the printer instead of repeating driver text, which is why "error" must not
    // appear in it.
    EXPECT_TRUE(failure->reason().contains("PRINTER_KAVRIN")) << failure->reason().toStdString();
    EXPECT_TRUE(failure->advice().contains("ligada, com papel e conectada"));
    ASSERT_TRUE(failure->retryButton()->isVisible());
    EXPECT_EQ(failure->retryButton()->text(), "Tentar novamente");
    // A single failed attempt means exactly one `printFinished`, carrying false. `receiptFiles()`
    // stays empty because the spooler wrote nothing.
    ASSERT_EQ(printed.count(), 1);
    EXPECT_FALSE(printed.first().at(0).toBool());
    EXPECT_TRUE(receiptFiles().isEmpty());

    // The printer is back: Enter on "Tentar novamente", which has the focus, prints the same
    // receipt.
    context().printing.folder = folder;
    // Enter goes to whatever has focus, so the test first waits until "Tentar novamente" holds it.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == failure->retryButton(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second `printFinished` is the retry's, and it prints the same receipt into the restored
    // folder.
    ASSERT_TRUE(waitFor([&] { return printed.count() == 2; }, 15000));
    EXPECT_TRUE(printed.last().at(0).toBool());
    EXPECT_EQ(printed.last().at(1).toString(), "Recibo impresso com sucesso.");
    ASSERT_EQ(receiptFiles().size(), 1);
    EXPECT_NE(lineStartingWith(receipt(0), "RECIBO SEM VALOR FISCAL"), "");
}

TEST_F(IssueAndPrintFailuresTest, AFiscalReceiptThatDoesNotPrintIsNamedCupomFiscal) {
    signInTo(kNfceUnit);
    const std::int64_t saleId =
        post(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    harness->topDialog<PostSaleDialog>()->reject();
    context().printing.folder = unwritableFolder();
    // `emitNfe` issues the document and then prints it. Here issuing succeeds and only printing
    // fails, so the title says "Cupom Fiscal" and the sale's status is ISSUED.
    controller()->emitNfe(saleId);
    FailureDialog* failure = waitForFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), "Cupom Fiscal não impresso");
    EXPECT_EQ(sale(saleId).status, "ISSUED") << "issued; only the receipt is owed";
}

TEST_F(IssueAndPrintFailuresTest, ASlowNfceShowsABusyStateUntilItIsIssued) {
    signInTo(kNfceUnit);
    post(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    // Delaying only the first NFC-e post by 4 s keeps issuing in progress long enough to see the
    // busy state, even after the fresh sale screen replaces the home page.
    ASSERT_TRUE(harness->sandbox.setFault(
        {{"method", "POST"}, {"path", "/private/v1/nfces"}, {"delay_ms", 4000}, {"times", 1}}));
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    // The current home page is kept, so `waitForNewShell` can tell when a fresh one has replaced
    // it.
    QWidget* before = harness->homePage();
    QTest::keyClick(harness->topDialog<PostSaleDialog>(), Qt::Key_F2);
    ASSERT_TRUE(waitFor([&] { return dialogOf<BusyCard>() != nullptr; }, 2000))
        << "the busy state shows while the NFC-e is issued";
    EXPECT_TRUE(dialogOf<BusyCard>()->text().contains("NFC-e"));
    // The fresh sale screen comes 2 seconds later; the busy state stays over it.
    ASSERT_TRUE(waitForNewShell(before));
    ASSERT_TRUE(waitFor([&] { return dialogOf<BusyCard>() != nullptr; }, 1000));
    // With the backend still holding the post, nothing can have printed yet.
    EXPECT_EQ(printed.count(), 0);
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    EXPECT_TRUE(printed.first().at(0).toBool());
    EXPECT_TRUE(waitFor([&] { return dialogOf<BusyCard>() == nullptr; }))
        << "issued: the busy state ends";
}

TEST_F(IssueAndPrintFailuresTest, AnNfceThatFailsIsADialogThatIssuesAgain) {
    signInTo(kNfceUnit);
    const std::int64_t saleId =
        post(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    harness->topDialog<PostSaleDialog>()->reject();
    // The next NFC-e post gets a 503 once. The dialog's reason must carry the backend's message,
    // and a retry then goes through.
    ASSERT_TRUE(harness->sandbox.failNext("POST", "/private/v1/nfces", 503,
                                          R"({"message": "SEFAZ indisponível"})"));
    QSignalSpy issued(controller().get(), &PaymentController::issueFinished);
    controller()->emitNfe(saleId);
    FailureDialog* failure = waitForFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), "Cupom Fiscal não emitido");
    EXPECT_TRUE(failure->reason().contains("SEFAZ indisponível"))
        << failure->reason().toStdString();
    EXPECT_EQ(dialogOf<BusyCard>(), nullptr) << "the busy state ended with the failure";

    // This spy is made after the failure, so it counts only what the retry prints.
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    EXPECT_TRUE(printed.first().at(0).toBool());
    EXPECT_EQ(sale(saleId).status, "ISSUED");
}

TEST_F(IssueAndPrintFailuresTest, ACfeKeptForAnOldSaleOfTheSameNumberIsNeverPrintedForANewOne) {
    signInTo(kSatUnit);
    const std::int64_t saleId =
        post(paidDraft({row("Gel Fixador 250g", 1)}, professionalId("Ana Souza")));
    harness->topDialog<PostSaleDialog>()->reject();
    // The backend's data was replaced: the folder keeps the CF-e of the sale of this number
    // before, as the files were once named.
    std::ifstream old(KAVRIN_FIXTURES_DIR + "/print/cfe_one_line.xml", std::ios::binary);
    // The fixture is read whole, as bytes, so the copy moved aside later can be compared byte for
    // byte.
    const std::string oldCfe((std::istreambuf_iterator<char>(old)), {});
    ASSERT_FALSE(oldCfe.empty());
    std::filesystem::create_directories(dataDir());
    // The kept file is named after this new sale's id, so a lookup by sale number alone would pick
    // up the older document.
    std::ofstream(dataDir() / ("authorized_sale_" + std::to_string(saleId) + "_cfe.xml")) << oldCfe;
    const std::string oldKey = "35260111222333000181590001234560000123456781";

    issue(saleId);
    const core::Sale issued = sale(saleId);
    // A 44-character key shows the emulated device issued a CF-e for this sale, and it must differ
    // from the kept file's key.
    ASSERT_EQ(issued.accessKey.value_or("").size(), 44u) << "the device issued this sale's CF-e";
    EXPECT_NE(issued.accessKey, oldKey);
    ASSERT_EQ(receiptFiles().size(), 1);
    // Taking the first four characters of the new key checks that the printed key line belongs to
    // the newly issued CF-e.
    const std::string keyLine = lineStartingWith(receipt(0), issued.accessKey->substr(0, 4));
    EXPECT_NE(keyLine, "") << "the receipt is the new CF-e's";
    EXPECT_EQ(lineStartingWith(receipt(0), "3526 0111"), "") << "never the old one";

    // At the next sale the old file goes aside, whole.
    post(paidDraft({row("Barba", 1)}, professionalId("Ana Souza")));
    std::ifstream moved(dataDir() / core::legacyFolderName /
                            ("authorized_sale_" + std::to_string(saleId) + "_cfe.xml"),
                        std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), {}), oldCfe);
}

} // namespace
} // namespace pdv::app::sale_flow_test
