/*
 * Tests the register's sales list dialog and the dialogs it opens. CashSales adds readers for list
 * rows, for the action buttons shown in a row, and for any table; issue issues a sale's NFC-e
 * through the backend. Most tests prepare a day through the fixture, push a RegisterSalesDialog
 * (directly or through the position dialog) onto the navigator, and wait for its panel to reach
 * Content. The cases are the columns and actions, the details of issued, unissued, service-only
 * and cancelled sales, a cancel that needs a reason and survives a refusal, e-mailing an issued
 * document, printing a receipt with a combo in it, and a failed load with a retry.
 */
#include "app/components/load_panel.h"
#include "app/components/row_buttons.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/views/payment/completion/email_dialog.h"
#include "app/views/register/cancel_sale_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "app/views/register/register_sales_dialog.h"
#include "app/views/reports/sale_details_dialog.h"
#include "app/views/sale/combo_details_dialog.h"
#include "register_fixture.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace pdv::app;
using namespace pdv::app::test_support;
using namespace pdv::app::test_support::demo;
using Pairs = QList<QPair<QString, QString>>;

namespace {

class CashSales : public CashTest {
protected:
    // Reads only the columns before actionsColumn, so the widget column is never read as text.
    QStringList row(RegisterSalesDialog* list, int index) {
        QStringList cells;
        for (int column = 0; column < RegisterSalesDialog::actionsColumn; ++column)
            cells << list->model()->index(index, column).data().toString();
        return cells;
    }
    // The flags come in the order cancel, details, e-mail; each is false when the row has no
    // action cell or the cell has no button with that object name.
    std::vector<bool> actionsShown(RegisterSalesDialog* list, int index) {
        std::vector<bool> shown;
        QWidget* cell = list->actions()->widgetAt(index);
        for (const char* name : {"cancelButton", "detailsButton", "emailButton"})
            shown.push_back(cell && cell->findChild<QToolButton*>(QString::fromLatin1(name)));
        return shown;
    }
    QTableView* itemsOf(SaleDetailsDialog* info) { return info->itemsTable(); }
    // Reads the display text of every column the table's model has.
    QStringList tableRow(QTableView* table, int index) {
        QStringList cells;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            cells << table->model()->index(index, column).data().toString();
        return cells;
    }
    // Issues the NFC-e of a sale through the backend, as the post-sale flow does.
    void issue(std::int64_t saleId) {
        // The NFC-e answer is JSON; value turns an error answer into a test failure.
        EXPECT_TRUE(value<pdv::core::Json>([&](auto done) { api().issueNfce(saleId, done); }));
    }
};

TEST_F(CashSales, TheRegistersSalesFromThePositionWithTheirActions) {
    const auto id = openRegister(100);
    // A cash sale of 45 with no customer.
    const auto haircut =
        postSale(id, {"Corte Masculino"}, {{.company_payment_method_id = kCash, .amount = 45}});
    // A credit sale in 3 parcels, with 101 passed as the customer id.
    const auto shampoo =
        postSale(id, {"Shampoo Hidratante 300ml"},
                 {{.company_payment_method_id = kCredit, .amount = 39.9, .parcels = "3"}}, 101);
    // Only this sale is issued, so only its row should get the e-mail action.
    issue(shampoo);
    // The position dialog is pushed onto the navigator, and the returned widget is cast back to
    // reach its buttons.
    auto* position = static_cast<RegisterPositionDialog*>(
        navigator().push(new RegisterPositionDialog(context())));
    // The sales button becomes enabled once the position has loaded.
    ASSERT_TRUE(waitFor([&] { return position->salesButton()->isEnabled(); }));
    // F4 on the position dialog opens the sales list.
    QTest::keyClick(position, Qt::Key_F4);
    auto* list = harness->topDialog<RegisterSalesDialog>();
    ASSERT_NE(list, nullptr);
    // The fatal model tester checks the sales model's consistency while it loads.
    QAbstractItemModelTester tester(list->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->headerData(5, Qt::Horizontal).toString(), "Profissional/Vendedor");
    // The order of the two rows is not fixed, so each row is located by its sale id.
    const int haircutRow = list->model()->recordAt(0)->id == haircut ? 0 : 1;
    const int shampooRow = 1 - haircutRow;
    const auto cut = row(list, haircutRow);
    EXPECT_EQ(cut[0], QString::number(haircut));
    // Date and time depend on when the test runs, so they are checked by pattern as dd/dd and
    // dd:dd.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d$").match(cut[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(cut[2]).hasMatch());
    // From column 3 on: status, sale kind, the seller, a zero amount and then the sale's total.
    EXPECT_EQ(cut.mid(3), (QStringList{"REALIZADA", "VENDA BALCÃO", "Ana Souza",
                                       "R$" + nbsp + "0,00", "R$" + nbsp + "45,00"}));
    EXPECT_EQ(row(list, shampooRow)[7], "R$" + nbsp + "39,90");
    // A sale with a customer is not labelled as a counter sale.
    EXPECT_NE(row(list, shampooRow)[4], "VENDA BALCÃO");
    // Cancel and details on both; e-mail only for the issued sale.
    EXPECT_EQ(actionsShown(list, haircutRow), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(actionsShown(list, shampooRow), (std::vector<bool>{true, true, true}));

    // Enter opens the details of the selected sale.
    list->table()->setCurrentIndex(list->model()->index(shampooRow, 0));
    QTest::keyClick(list->table(), Qt::Key_Return);
    auto* info = harness->topDialog<SaleDetailsDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), "VENDA " + QString::number(shampoo));
    EXPECT_EQ(info->badgeText(), "REALIZADO");
    ASSERT_NE(info->fiscalButton(), nullptr);
    // An issued sale offers to print its document; the label ends in a space.
    EXPECT_EQ(info->fiscalButton()->text(), "IMPRIMIR NFE ");
    EXPECT_EQ(info->summary()[1].first, "Chave de acesso:");
    // The 44-character access key is shown in 11 groups of four with 10 spaces between them, 54
    // characters in all.
    EXPECT_EQ(info->summary()[1].second.size(), 54) << "44 characters in groups of four";
    // The items table shows name, a blank, unit price, "1 UN", a zero amount and the subtotal;
    // here money is written as "R$ " plus a non-breaking space, unlike the list.
    EXPECT_EQ(tableRow(info->itemsTable(), 0),
              (QStringList{"Shampoo Hidratante 300ml", "", "R$ " + nbsp + "39,90", "1 UN",
                           "R$ " + nbsp + "0,00", "R$ " + nbsp + "39,90"}));
    EXPECT_EQ(tableRow(info->itemsTable(), 1),
              (QStringList{"TOTAL", "", "", "", "R$ " + nbsp + "0,00", "R$ " + nbsp + "39,90"}));
    const auto card = tableRow(info->paymentsTable(), 0);
    // A card payment names the method, the parcels as "3x" and an NSU, whose value varies from run
    // to run, so only the prefix is checked.
    EXPECT_TRUE(card[0].startsWith("Cartão de Crédito  3x  NSU ")) << card[0].toStdString();
    EXPECT_EQ(card[1], "R$ " + nbsp + "39,90");
    EXPECT_EQ(tableRow(info->paymentsTable(), 1), (QStringList{"TOTAL", "R$ " + nbsp + "39,90"}));
    // The catalogue loads asynchronously, and the sale's products are known only after it has
    // loaded.
    ASSERT_TRUE(waitFor([&] { return info->catalogueLoaded(); }));
    EXPECT_FALSE(info->cardProducts().empty());
    QTest::keyClick(info, Qt::Key_Escape);

    // A sale of services only offers no fiscal button.
    list->trigger(haircutRow, RegisterSalesDialog::DetailsAction);
    info = harness->topDialog<SaleDetailsDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fiscalButton(), nullptr);
    // Without an access key or a cancellation, the summary holds three pairs.
    EXPECT_EQ(info->summary().size(), 3) << "no access key, no cancellation";
}

TEST_F(CashSales, AProductSaleNotIssuedOffersToIssue) {
    const auto id = openRegister(0);
    // A product and a service, paid by PIX, and never issued.
    const auto sale = postSale(id, {"Gel Fixador 250g", "Barba"},
                               {{.company_payment_method_id = kPix, .amount = 54.9}});
    // Here the list is opened directly for a register id, without the position dialog.
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    // trigger reports whether the action ran on that row.
    ASSERT_TRUE(list->trigger(0, RegisterSalesDialog::DetailsAction));
    auto* info = harness->topDialog<SaleDetailsDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), "VENDA " + QString::number(sale));
    ASSERT_NE(info->fiscalButton(), nullptr);
    EXPECT_EQ(info->fiscalButton()->text(), "EMITIR NFE ");
    // Three rows: the two items plus the total row.
    EXPECT_EQ(info->itemsTable()->model()->rowCount(), 3);
}

TEST_F(CashSales, YesterdaysCancelledSaleHasNoCancelIconAndSaysWhoCancelledIt) {
    // Uses the cancelled sale that the demo data places in the first register of the list.
    auto registers =
        value<std::vector<pdv::core::Cashier>>([&](auto done) { api().registers(done); });
    ASSERT_TRUE(registers && !registers->empty());
    auto* list = static_cast<RegisterSalesDialog*>(
        navigator().push(new RegisterSalesDialog(context(), registers->front().id.value_or(0))));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    int deleted = -1;
    // Scans for status "DELETED"; if several rows match, the last one is kept.
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->recordAt(r)->status == "DELETED")
            deleted = r;
    ASSERT_GE(deleted, 0);
    EXPECT_EQ(row(list, deleted)[3], "CANCELADA");
    // A cancelled row has no cancel button, triggering the action reports false, and no cancel
    // dialog opens.
    EXPECT_FALSE(actionsShown(list, deleted)[0]);
    EXPECT_FALSE(list->trigger(deleted, RegisterSalesDialog::CancelAction));
    EXPECT_EQ(harness->topDialog<CancelSaleDialog>(), nullptr);

    list->trigger(deleted, RegisterSalesDialog::DetailsAction);
    auto* info = harness->topDialog<SaleDetailsDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->badgeText(), "CANCELADA");
    EXPECT_EQ(info->fiscalButton(), nullptr);
    const auto summary = info->summary();
    // At least six pairs; the last three give who cancelled, when and why.
    ASSERT_GE(summary.size(), 6);
    EXPECT_EQ(summary[summary.size() - 3],
              (QPair<QString, QString>{"Cancelado Por:", "Caixa Kavrin"}));
    // The demo cancellation happened at 17:00.
    EXPECT_TRUE(summary[summary.size() - 2].second.endsWith("17:00"))
        << summary[summary.size() - 2].second.toStdString();
    EXPECT_EQ(summary.back(), (QPair<QString, QString>{"Motivo:", "Cliente desistiu do serviço"}));
}

TEST_F(CashSales, TheCancelDialogRequiresAReason) {
    const auto id = openRegister(0);
    postSale(id, {"Barba"}, {{.company_payment_method_id = kCash, .amount = 35}});
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    list->table()->setCurrentIndex(list->model()->index(0, 0));
    // Delete on the current row opens the cancel dialog.
    QTest::keyClick(list->table(), Qt::Key_Delete);
    auto* cancel = harness->topDialog<CancelSaleDialog>();
    ASSERT_NE(cancel, nullptr);
    const auto& sale = list->model()->records().front();
    // The subject names the sale's id, its kind and its amount, with a non-breaking space after
    // R$.
    EXPECT_EQ(cancel->subject(), QStringLiteral("Venda #%1 · VENDA BALCÃO · R$\u00A035,00")
                                     .arg(*sale.id)); // the sale it cancels
    // The reason field takes focus asynchronously after the dialog opens.
    ASSERT_TRUE(waitFor([&] { return cancel->reasonField()->hasFocus(); }));
    // Return with an empty reason shows the error and sends nothing.
    QTest::keyClick(cancel->reasonField(), Qt::Key_Return);
    EXPECT_EQ(cancel->error(), "Insira um motivo de cancelamento.");
    // The confirm button does the same: the dialog stays open.
    QTest::mouseClick(cancel->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<CancelSaleDialog>(), cancel);
    // No request carrying "reason_for_cancel" went out.
    EXPECT_TRUE(harness->http.matching("reason_for_cancel").empty());
    QTest::mouseClick(cancel->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<RegisterSalesDialog>(), list);
    // Backing out leaves the sale as DONE.
    EXPECT_EQ(list->model()->recordAt(0)->status, "DONE");
}

TEST_F(CashSales, ACancellationLeavesThePositionAndARefusalKeepsTheReason) {
    const auto id = openRegister(0);
    postSale(id, {"Barba"}, {{.company_payment_method_id = kCash, .amount = 35}});
    const auto sale =
        postSale(id, {"Corte Masculino"}, {{.company_payment_method_id = kPix, .amount = 45}});
    // The position total before cancelling is 35 + 45 = 80, given as text.
    EXPECT_EQ(position(id).total, "80.0");
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    // The row is located by id because the order of the two sales is not fixed.
    int row = list->model()->recordAt(0)->id == sale ? 0 : 1;

    // Refused: the reason stays, the row stays as it was.
    harness->sandbox.failNext("DELETE", "/private/v1/pos/" + QString::number(sale), 500);
    // The sandbox has been told to fail the next DELETE of this sale with 500.
    ASSERT_TRUE(list->trigger(row, RegisterSalesDialog::CancelAction));
    auto* cancel = harness->topDialog<CancelSaleDialog>();
    ASSERT_NE(cancel, nullptr);
    QTest::keyClicks(cancel->reasonField(), "Cliente desistiu");
    // Return in the reason field submits the cancellation.
    QTest::keyClick(cancel->reasonField(), Qt::Key_Return);
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Não foi possível cancelar a venda!");
    QTest::mouseClick(error->button(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<CancelSaleDialog>(), cancel);
    // After a refusal, the typed reason is kept, so confirming again resends it.
    EXPECT_EQ(cancel->reasonField()->toPlainText(), "Cliente desistiu");
    EXPECT_EQ(list->model()->recordAt(row)->status, "DONE");

    // Accepted: the success card over the shell, and the sale leaves the position's figures.
    QTest::mouseClick(cancel->confirmButton(), Qt::LeftButton);
    // The second attempt is not faulted and ends in a success card.
    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Venda cancelada com sucesso!");
    // Only the success card is left on the navigator.
    EXPECT_EQ(navigator().dialogCount(), 1) << "the list and its dialog are gone";
    const auto cancels = harness->http.matching("reason_for_cancel=");
    // Two requests carried a reason: the refused one and the accepted one.
    ASSERT_EQ(cancels.size(), 2u);
    const auto after = position(id);
    // Removing the 45 PIX sale leaves 80 − 45 = 35.0, and only the cash payment remains.
    EXPECT_EQ(after.total, "35.0");
    EXPECT_EQ(after.payments.size(), 1u);
    EXPECT_EQ(after.payments[0]["name"], "Dinheiro");
}

TEST_F(CashSales, TheEmailIconSendsTheIssuedDocument) {
    const auto id = openRegister(0);
    const auto sale =
        postSale(id, {"Gel Fixador 250g"}, {{.company_payment_method_id = kCash, .amount = 19.9}});
    issue(sale);
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    list->table()->setCurrentIndex(list->model()->index(0, 0));
    // F7 on the current row opens the e-mail dialog for the issued document.
    QTest::keyClick(list->table(), Qt::Key_F7);
    auto* email = harness->topDialog<EmailDialog>();
    ASSERT_NE(email, nullptr);
    QTest::keyClicks(email->field(), "cliente@exemplo.com.br");
    QTest::mouseClick(email->confirmButton(), Qt::LeftButton);
    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "NFE enviada com sucesso!");
    // Sending made exactly one request to a path containing "/nfces/print".
    EXPECT_EQ(harness->http.matching("/nfces/print").size(), 1u);
}

TEST_F(CashSales, TheDetailsPrintTheReceiptAndShowACombosComposition) {
    const auto id = openRegister(0);
    const auto sale =
        postSale(id, {"Combo Corte + Barba"}, {{.company_payment_method_id = kCash, .amount = 70}});
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    list->trigger(0, RegisterSalesDialog::DetailsAction);
    auto* info = harness->topDialog<SaleDetailsDialog>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(waitFor([&] { return info->catalogueLoaded(); }));
    // The combo is opened only after the catalogue has loaded, since the composition comes from
    // it.
    info->openCombo(0);
    auto* combo = harness->topDialog<ComboDetailsDialog>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->titleText(), "Detalhes de Combo Corte + Barba");
    EXPECT_EQ(combo->lines().size() > 0, true);
    QTest::keyClick(combo, Qt::Key_Escape);

    // The receipt button closes the details dialog as soon as the printing starts.
    QTest::mouseClick(info->receiptButton(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<SaleDetailsDialog>(), nullptr)
        << "the dialog closes as the work starts";
    // The test waits up to 8000 ms for the spooler to write exactly one .prn file.
    ASSERT_TRUE(waitFor([&] { return printedFiles().size() == 1; }, 8000));
    const QString receipt = printedPreview(0);
    // A receipt printed from the details carries the non-fiscal heading.
    EXPECT_TRUE(receipt.contains("RECIBO SEM VALOR FISCAL"));
    // A combo prints as its components.
    EXPECT_TRUE(receipt.contains("Corte") && receipt.contains("Barba")) << receipt.toStdString();
    (void)sale;
}

TEST_F(CashSales, AFailedLoadIsShownWithRetry) {
    const auto id = openRegister(0);
    // Only the first sales request for this register fails, with 500.
    harness->sandbox.failNext("GET", "/private/v1/cashiers/" + QString::number(id) + "/sales", 500);
    auto* list =
        static_cast<RegisterSalesDialog*>(navigator().push(new RegisterSalesDialog(context(), id)));
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(list->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return list->panel()->state() == LoadPanel::State::Content; }));
    // The retry succeeds, and the list is empty because the new register has no sales.
    EXPECT_EQ(list->model()->rowCount(), 0);
}

} // namespace
