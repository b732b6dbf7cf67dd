/*
 * Tests for opening a register, closing it and changing its start amount, going from the dialogs
 * through RegisterController to the sandbox backend and the session store. Opening posts the typed
 * start amount and ends on shell tab 0, while cancelling ends on tab 1 with no register open.
 * Closing clears the session's cashier key as soon as the request is sent, locks the dialog while
 * it runs, and after success prints a closing report shown over the sales list on tab 1. Failures
 * keep the dialog and its typed amount, and a failed close puts the cashier key back. Tests
 * compare the session key with the backend's own answer.
 */
#include "app/components/amount_line_edit.h"
#include "app/components/money_field.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/views/register/close_register_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/register/report_preview_dialog.h"
#include "app/views/shell/home_page.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "register_fixture.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace keys = pdv::core::session_keys;

namespace {

class CashLifecycle : public CashTest {
protected:
    // Reads the cashier id stored in the session, or -99 when the key is absent, so the -1
    // asserted below is a value the code wrote and not a missing key.
    std::int64_t cashierKey() { return context().session.readInt(keys::cashierID).value_or(-99); }
    // True once the shell has built a home page other than the one held in home, selected the
    // given tab and closed every dialog.
    bool onShellAt(int position) {
        return harness->homePage() && harness->homePage() != home &&
               harness->homePage()->selectedIndex() == position && navigator().dialogCount() == 0;
    }
    OpenRegisterDialog* showOpenDialog() {
        return static_cast<OpenRegisterDialog*>(
            navigator().push(new OpenRegisterDialog(context())));
    }
};

// Covers the whole opening path: the dialog that cannot be dismissed, the preselected zero amount,
// the POST body, the success card and the move to a fresh sale screen.
TEST_F(CashLifecycle, OpeningSendsTheTypedAmountAndLeadsToAFreshSaleScreen) {
    auto* dialog = showOpenDialog();
    EXPECT_FALSE(dialog->isDismissible()) << "the layer behind ignores clicks";
    ASSERT_NE(context().controllers.find<RegisterController>(), nullptr);
    auto* edit = dialog->amountField()->edit();
    EXPECT_EQ(edit->text(), "0,00");
    // Focus arrives with "0,00" selected, so the typed digits replace it instead of being added to
    // it.
    ASSERT_TRUE(waitFor([&] { return edit->hasFocus() && edit->selectedText() == "0,00"; }));

    // Typing replaces the selected text; digits place their own comma.
    QTest::keyClicks(edit, "15000");
    EXPECT_EQ(edit->text(), "150,00");
    QTest::keyClick(edit, Qt::Key_Return);
    // Busy right after Return, while the POST is still outstanding.
    EXPECT_TRUE(dialog->isBusy());

    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Caixa aberto com sucesso!");
    const auto posts = harness->http.matching("/private/v1/cashiers");
    ASSERT_FALSE(posts.empty());
    // 150,00 in the field is posted as the number 150.0.
    EXPECT_EQ(posts.back().body.value_or(""), R"({"start_amount":150.0})");
    // The longer timeout covers the success card and the rebuilt shell.
    ASSERT_TRUE(waitFor([&] { return onShellAt(0); }, 5000));
    const auto check = position(openCashierId());
    EXPECT_EQ(check.startAmount, "150.00");
}

// An empty field is rejected with no request sent, while a typed "0" clears the message and opens
// the register with 0.00.
TEST_F(CashLifecycle, AnEmptyAmountIsRequiredAndZeroIsAccepted) {
    auto* dialog = showOpenDialog();
    const auto requests = harness->http.requests.size();
    dialog->amountField()->edit()->clear();
    QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->amountField()->error(), "Este campo é obrigatório.");
    EXPECT_EQ(harness->topDialog<OpenRegisterDialog>(), dialog);
    EXPECT_EQ(harness->http.requests.size(), requests);

    QTest::keyClicks(dialog->amountField()->edit(), "0");
    EXPECT_EQ(dialog->amountField()->error(), "") << "typing again clears the message";
    QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    ASSERT_NE(waitForDialog<SuccessCard>(), nullptr);
    EXPECT_EQ(position(openCashierId()).startAmount, "0.00");
}

// Runs both ways out of the dialog; home is reset on each pass so that onShellAt waits for a page
// rebuilt by that pass.
TEST_F(CashLifecycle, CancelAndEscapeLeadToTheSalesListWithTheRegisterClosed) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancelar");
        home = harness->homePage();
        auto* dialog = showOpenDialog();
        if (escape)
            QTest::keyClick(dialog->amountField()->edit(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return onShellAt(1); }));
    }
    // Only GETs reach the cashier paths, so neither way out posted an opening.
    for (const auto& request : harness->http.matching("/private/v1/cashiers"))
        EXPECT_EQ(request.method, pdv::core::HttpMethod::Get)
            << request.url << ": nothing is opened";
    EXPECT_EQ(openCashierId(), -1);
}

// The 422 message is added under the fixed prefix; closing the error leaves the dialog with 80,00
// still typed and no longer busy.
TEST_F(CashLifecycle, ARefusedOpeningShowsWhyAndKeepsTheAmount) {
    harness->sandbox.failNext("POST", "/private/v1/cashiers", 422,
                              R"({"messages": ["Já existe um caixa aberto para este operador"]})");
    auto* dialog = showOpenDialog();
    auto* edit = dialog->amountField()->edit();
    ASSERT_TRUE(waitFor([&] { return edit->hasFocus() && edit->selectedText() == "0,00"; }));
    QTest::keyClicks(edit, "8000");
    QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title(), "Erro");
    EXPECT_EQ(error->text(), "Não foi possível abrir o caixa! Tente novamente!\n"
                             "Já existe um caixa aberto para este operador");
    EXPECT_EQ(error->button()->text(), "Fechar");
    QTest::mouseClick(error->button(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<OpenRegisterDialog>(), dialog);
    EXPECT_EQ(dialog->amountField()->text(), "80,00");
    EXPECT_FALSE(dialog->isBusy());
    // No new home page was built, because the shell only changes after a successful opening.
    EXPECT_EQ(harness->homePage(), home) << "the screen stays where it was";
}

// The dialog gets 230 as the closing amount, which is sent as end_amount; the typed deposit of
// 50,00 is sent as deposit.
TEST_F(CashLifecycle, ClosingSendsDepositAndAmountThenPrintsTheReportOverTheSalesList) {
    const auto id = openRegister(100);
    // Every DELETE is held back 400 ms, long enough to see the dialog busy and locked while the
    // close runs.
    harness->sandbox.setFault(
        QJsonObject{{"method", "DELETE"}, {"path", "/private/v1/cashiers"}, {"delay_ms", 400}});
    auto* dialog = static_cast<CloseRegisterDialog*>(
        navigator().push(new CloseRegisterDialog(context(), 230)));
    // Confirm stays disabled until the open-register check answers with this register's id.
    ASSERT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    EXPECT_EQ(dialog->checkedCashierId(), id);
    EXPECT_TRUE(dialog->depositField()->edit()->hasFocus());
    QTest::keyClicks(dialog->notesField(), "Conferido");
    QTest::keyClicks(dialog->depositField()->edit(), "5000");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The station counts the register as closed at once, while the request runs.
    EXPECT_EQ(cashierKey(), -1);
    EXPECT_TRUE(dialog->isBusy());
    // Escape while busy leaves the dialog on top.
    QTest::keyClick(dialog->depositField()->edit(), Qt::Key_Escape);
    EXPECT_EQ(harness->topDialog<CloseRegisterDialog>(), dialog) << "locked while it runs";

    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Caixa fechado com sucesso!");
    // The "?" narrows the match to the close request, whose amounts travel in the query string.
    const auto closes = harness->http.matching("/private/v1/cashiers?");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_NE(closes[0].url.find("/private/v1/cashiers?end_amount=230.0&deposit=50.0"),
              std::string::npos);
    // The report is held back until the sales list is showing, so it cannot be present right after
    // the card.
    EXPECT_EQ(harness->topDialog<ReportPreviewDialog>(), nullptr)
        << "the report waits for the sales list";

    auto* preview = waitForDialog<ReportPreviewDialog>(6000);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(harness->homePage()->selectedIndex(), 1);
    // Exactly one file was printed, and the on-screen preview shows the same text.
    ASSERT_EQ(printedFiles().size(), 1);
    const QString printed = printedPreview(0);
    EXPECT_EQ(preview->previewText(), printed);
    EXPECT_TRUE(printed.contains("FECHAMENTO DE CAIXA"));
    EXPECT_TRUE(printed.contains("Caixa: " + QString::number(id)));
    EXPECT_TRUE(printed.contains("Operador: Caixa Kavrin"));
    // The " +" lets the report pad the label and the value with any number of spaces.
    EXPECT_TRUE(printed.contains(QRegularExpression("VALOR DE ABERTURA +R\\$ 100,00")));
    EXPECT_TRUE(printed.contains(QRegularExpression("VALOR DE FECHAMENTO +R\\$ 230,00")));
    EXPECT_TRUE(printed.contains(QRegularExpression("VALOR DE DEPÓSITO +R\\$ 50,00")));
    ASSERT_NE(navigator().messageBar(), nullptr);
    EXPECT_EQ(navigator().messageBar()->text(), "Relatório de caixa impresso.");
    EXPECT_EQ(openCashierId(), -1);
}

// Covers a deposit text that cannot be read, which is rejected with the key untouched, and an
// empty deposit, which is sent as 0.0.
TEST_F(CashLifecycle, AnEmptyDepositIsZeroAndAnUnreadableOneIsRefusedInTheDialog) {
    openRegister(0);
    auto* dialog =
        static_cast<CloseRegisterDialog*>(navigator().push(new CloseRegisterDialog(context(), 0)));
    ASSERT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    // The field only takes digits; a text that reached it some other way is refused, not sent as
    // 0.
    dialog->depositField()->setText("12,3,4");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->depositField()->error(), AmountDialog::unreadableText());
    EXPECT_TRUE(harness->http.matching("/private/v1/cashiers?").empty());
    // Nothing was sent, so the session still holds the open register.
    EXPECT_NE(cashierKey(), -1);

    dialog->depositField()->setText("");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_NE(waitForDialog<SuccessCard>(), nullptr);
    const auto closes = harness->http.matching("/private/v1/cashiers?");
    ASSERT_EQ(closes.size(), 1u);
    // The dialog was opened with 0, so both amounts in the query are zero.
    EXPECT_NE(closes[0].url.find("end_amount=0.0&deposit=0.0"), std::string::npos);
}

// The check is held back 500 ms; neither a click nor Return on the disabled confirm queues a
// close, even after the check answers and enables it.
TEST_F(CashLifecycle, ConfirmWaitsForTheOpenRegisterCheck) {
    openRegister(10);
    harness->sandbox.setFault(QJsonObject{
        {"method", "GET"}, {"path", "/private/v1/cashiers/check_cashier"}, {"delay_ms", 500}});
    auto* dialog =
        static_cast<CloseRegisterDialog*>(navigator().push(new CloseRegisterDialog(context(), 10)));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTest::keyClick(dialog->depositField()->edit(), Qt::Key_Return);
    EXPECT_TRUE(harness->http.matching("/private/v1/cashiers?").empty());
    ASSERT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    EXPECT_TRUE(harness->http.matching("/private/v1/cashiers?").empty());
}

// A failed check shows a retry button and keeps confirm disabled until a retried check succeeds.
TEST_F(CashLifecycle, AFailedCheckIsShownWithRetry) {
    openRegister(10);
    harness->sandbox.failNext("GET", "/private/v1/cashiers/check_cashier", 500);
    auto* dialog =
        static_cast<CloseRegisterDialog*>(navigator().push(new CloseRegisterDialog(context(), 10)));
    // Only a starting value; the wait below replaces it with the visible button labelled "Tentar
    // novamente".
    auto* retry = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(waitFor([&] {
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "Tentar novamente" && button->isVisible()) {
                retry = button;
                return true;
            }
        }
        return false;
    }));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    EXPECT_FALSE(retry->isVisible());
}

// The key is cleared when confirm is pressed, so finding it equal to the id again shows that it is
// put back when the close fails.
TEST_F(CashLifecycle, ARefusedCloseKeepsTheDialogTheDepositAndTheRegisterKey) {
    const auto id = openRegister(20);
    harness->sandbox.failNext("DELETE", "/private/v1/cashiers", 500);
    auto* dialog =
        static_cast<CloseRegisterDialog*>(navigator().push(new CloseRegisterDialog(context(), 20)));
    ASSERT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    QTest::keyClicks(dialog->depositField()->edit(), "1000");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Não foi possível fechar o caixa! Tente novamente!");
    QTest::mouseClick(error->button(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<CloseRegisterDialog>(), dialog);
    // The typed "1000" is still shown as 10,00.
    EXPECT_EQ(dialog->depositField()->text(), "10,00");
    EXPECT_EQ(cashierKey(), id) << "the register is still open on the backend";
    EXPECT_EQ(openCashierId(), id);
    // No report is printed for a close that failed.
    EXPECT_TRUE(printedFiles().isEmpty());
}

// Uses the controller directly: changed fires once when loading starts and once when it ends, and
// isLoading follows both edges.
TEST_F(CashLifecycle, TheStartAmountChangeThroughTheController) {
    const auto id = openRegister(100);
    auto controller = std::make_shared<RegisterController>(context());
    int changes = 0;
    QObject::connect(controller.get(), &RegisterController::changed, [&] { ++changes; });
    std::optional<bool> accepted;
    // 120.5 is stored by the backend as "120.50".
    controller->changeOpeningAmount(id, 120.5, [&](bool ok) { accepted = ok; });
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(waitFor([&] { return accepted.has_value(); }));
    EXPECT_TRUE(*accepted);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(changes, 2);
    auto* card = harness->topDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Valor de abertura alterado com sucesso!");
    ASSERT_TRUE(waitFor([&] { return onShellAt(0); }));
    EXPECT_EQ(position(id).startAmount, "120.50");

    // The outcome shows even when the controller is gone before the answer.
    harness->sandbox.failNext("PUT", "/private/v1/cashiers/" + QString::number(id), 500);
    // An empty callback, and the controller is released before the answer arrives; the error
    // dialog still appears.
    controller->changeOpeningAmount(id, 1, {});
    controller.reset();
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Não foi possível alterar o valor de abertura! Tente novamente!");
}

} // namespace
