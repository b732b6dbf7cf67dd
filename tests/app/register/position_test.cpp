/*
 * Tests for the register position dialog, its payment-method bar chart and printing, the start
 * amount dialog, and the details dialog of a closed register. CashPosition::day seeds one fixed
 * day, and the expected figures are worked out from it; showPosition pushes the dialog and waits
 * out loading. The dialogs either load from the backend or take lists that are given to them, and
 * given lists send no request. The close and start amount dialogs are opened from the position by
 * key or click, and printing is checked through the preview text and the printed files.
 */
#include "app/components/amount_line_edit.h"
#include "app/components/bar_chart.h"
#include "app/components/load_panel.h"
#include "app/components/money_field.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/navigator.h"
#include "app/navigation/success_card.h"
#include "app/views/register/close_register_dialog.h"
#include "app/views/register/opening_amount_dialog.h"
#include "app/views/register/register_details_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "app/views/register/report_preview_dialog.h"
#include "app/views/shell/home_page.h"
#include "register_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace pdv::app;
using namespace pdv::app::test_support;
using namespace pdv::app::test_support::demo;
using Rows = QList<QPair<QString, QString>>;

namespace {

// Money text as the position rows show it: "R$" directly followed by a non-breaking space.
QString prefixed(const QString& amount) {
    return "R$" + nbsp + amount;
}
// The details dialog's form, with an ordinary space between "R$" and the non-breaking space.
QString spaced(const QString& amount) {
    return "R$ " + nbsp + amount;
}

class CashPosition : public CashTest {
protected:
    // The day: opened with 150,00; a haircut paid 50,00 in cash (5,00 change), a shampoo on the
    // credit card in 3 instalments, a beard on PIX; a withdrawal of 20,00, a top-up of 10,00 and
    // an expense of 12,35.
    std::int64_t day() {
        const auto id = openRegister(150);
        postSale(id, {"Corte Masculino"}, {{.company_payment_method_id = kCash, .amount = 50}});
        postSale(id, {"Shampoo Hidratante 300ml"},
                 {{.company_payment_method_id = kCredit, .amount = 39.9, .parcels = "3"}});
        postSale(id, {"Barba"}, {{.company_payment_method_id = kPix, .amount = 35}});
        recordEntry(kSangria, "Depósito no cofre", 20);
        recordEntry(kComplemento, "Troco", 10);
        recordEntry(kFirstExpense, "Café", 12.35);
        return id;
    }

    RegisterPositionDialog* showPosition() {
        auto* dialog = static_cast<RegisterPositionDialog*>(
            navigator().push(new RegisterPositionDialog(context())));
        waitFor([&] { return dialog->panel()->state() != LoadPanel::State::Loading; });
        return dialog;
    }
};

// The closing value is 150,00 + 119,90 of sales - 12,35 - 20,00 + 10,00 = 247,55; the sales total
// is 45,00 + 39,90 + 35,00 = 119,90.
TEST_F(CashPosition, TheDaysFiguresPerMethodToTheCent) {
    day();
    auto* dialog = showPosition();
    ASSERT_EQ(dialog->panel()->state(), LoadPanel::State::Content);
    EXPECT_EQ(
        dialog->rowTexts(),
        (Rows{
            {"Valor de abertura:", prefixed("150,00")},
            {"Dinheiro", prefixed("45,00")},
            {"Cartão de Crédito", prefixed("39,90")},
            {"PIX", prefixed("35,00")},
            {"Despesas:", prefixed("12,35")},
            {"Sangrias:", prefixed("20,00")},
            {"Complementos:", prefixed("10,00")},
            {"Total de Vendas:", prefixed("119,90")},
            {"Valor de Fechamento:", prefixed("247,55")},
            // 150,00 + 45,00 of cash - 20,00 - 12,35 + 10,00: the card and PIX sales stay out.
            {"Dinheiro esperado no caixa:", prefixed("172,65")},
        }));

    // How it was paid: the split bar shows each method row's amount, and the shares of
    // 45,00 / 39,90 / 35,00 rounded to make 100.
    const BarChart* methods = dialog->methodsChart();
    ASSERT_NE(methods, nullptr);
    const auto rows = dialog->rowTexts();
    QStringList shown;
    // Each bar matches the method row with the same position after the opening row, so bar i is
    // compared with row i + 1.
    for (std::size_t i = 0; i < methods->bars().size(); ++i) {
        const auto& bar = methods->bars()[i];
        EXPECT_EQ((QPair<QString, QString>{bar.label, bar.valueText}), rows[int(i) + 1]);
        shown << bar.detailText;
    }
    // 45,00 / 119,90 is 37.5%, giving 38; 39,90 gives 33.3%, giving 33; 35,00 gives 29.2%, giving
    // 29; together they make 100.
    EXPECT_EQ(shown, (QStringList{"38%", "33%", "29%"}));
    EXPECT_EQ(methods->bars()[2].accessibleText, "PIX: " + prefixed("35,00") + " (29%)");

    // "FECHAR CAIXA" opens the close dialog with the backend's closing value and shows the cash
    // to count.
    QTest::mouseClick(dialog->closeCashierButton(), Qt::LeftButton);
    auto* close = harness->topDialog<CloseRegisterDialog>();
    ASSERT_NE(close, nullptr);
    // The close dialog receives the backend's closing value, 247,55, not the expected cash.
    EXPECT_DOUBLE_EQ(close->amount(), 247.55);
    EXPECT_EQ(close->expectedCashLabel()->text(),
              "Dinheiro esperado no caixa: " + prefixed("172,65"));
    QTest::keyClick(close, Qt::Key_Escape);

    // "IMPRIMIR" prints the position so far.
    QTest::keyClick(dialog, Qt::Key_F6);
    auto* preview = waitForDialog<ReportPreviewDialog>();
    ASSERT_NE(preview, nullptr);
    const QString text = preview->previewText();
    EXPECT_TRUE(text.contains("POSIÇÃO DO CAIXA"));
    EXPECT_TRUE(text.contains(QRegularExpression("Cartão de Crédito +R\\$ 39,90")));
    EXPECT_TRUE(text.contains(QRegularExpression("VALOR DE FECHAMENTO +R\\$ 247,55")));
    EXPECT_TRUE(text.contains(QRegularExpression("DINHEIRO ESPERADO +R\\$ 172,65")));
    // A bar line in the printout: two spaces, a run of "#", dots for padding and then the share.
    EXPECT_TRUE(text.contains(QRegularExpression("  #+\\.+ +38%")));
    EXPECT_EQ(printedFiles().size(), 1);
}

// Sets a 1024 by 768 window and checks that the print preview's close button sits fully above the
// message bar that reports the print.
TEST_F(CashPosition, ThePrintedPreviewKeepsItsButtonInSightAboveTheOutcomeBar) {
    day();
    // A counter screen of 1024 by 768, the window filling it.
    auto& window = harness->window();
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(QRect(0, 0, 1024, 768));
    ASSERT_TRUE(waitFor([&] { return window.size() == QSize(1024, 768); }));
    auto* dialog = showPosition();
    QTest::keyClick(dialog, Qt::Key_F6);
    auto* preview = waitForDialog<ReportPreviewDialog>();
    ASSERT_NE(preview, nullptr);
    // Lets the layout finish before the geometry is read.
    settle();
    auto* bar = navigator().messageBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "the outcome is said";
    // The button's rectangle mapped into window coordinates, so it can be compared with the bar's
    // geometry in the same space.
    const QRect button(preview->closeButton()->mapTo(&window, QPoint(0, 0)),
                       preview->closeButton()->size());
    EXPECT_GE(preview->mapTo(&window, QPoint(0, 0)).y(), 0);
    EXPECT_LT(button.bottom(), bar->geometry().top())
        << "button " << button.bottom() << ", bar " << bar->geometry().top();
    EXPECT_TRUE(preview->closeButton()->isVisible());
}

TEST_F(CashPosition, AFailedLoadIsShownWithRetryAndNoRegisterIsSaid) {
    const auto id = openRegister(30);
    harness->sandbox.failNext("GET", "/private/v1/cashiers/" + QString::number(id), 500);
    auto* dialog = showPosition();
    EXPECT_EQ(dialog->panel()->state(), LoadPanel::State::Failed);
    // Closing is disabled while there is no position to close from.
    EXPECT_FALSE(dialog->closeCashierButton()->isEnabled());
    QTest::mouseClick(dialog->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->panel()->state() == LoadPanel::State::Content; }));
    // After the retry the first row is the opening amount of 30,00.
    EXPECT_EQ(dialog->rowTexts().front().second, prefixed("30,00"));
    EXPECT_TRUE(dialog->closeCashierButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);

    // The check answered that nothing is open: said so, never an empty position.
    harness->sandbox.failNext("GET", "/private/v1/cashiers/check_cashier", 404);
    dialog = showPosition();
    EXPECT_EQ(dialog->panel()->state(), LoadPanel::State::Failed);
    EXPECT_EQ(dialog->panel()->failureText(), "Nenhum caixa aberto.");
}

// Position and check are passed in directly; the payment totals mix a string and a number, and
// both are read as amounts.
TEST_F(CashPosition, GivenListsShowAtOnceWithOneRowPerMethod) {
    pdv::core::RegisterPosition position;
    position.id = 9;
    position.openedBy = "Caixa Kavrin";
    position.payments = pdv::core::Json::parse(
        R"([{"name": "Dinheiro", "total": "80.00"}, {"name": "PIX", "total": 12.5}])");
    position.closing = "230.5";
    const pdv::core::CheckCashier check{.id = 9, .createdAt = std::nullopt, .startAmount = "100"};
    const auto requests = harness->http.requests.size();
    auto* dialog = static_cast<RegisterPositionDialog*>(
        navigator().push(new RegisterPositionDialog(context(), {position}, {check})));
    EXPECT_EQ(dialog->panel()->state(), LoadPanel::State::Content);
    settle();
    EXPECT_EQ(harness->http.requests.size(), requests) << "given lists need no request";
    const auto rows = dialog->rowTexts();
    // Nine rows: the opening amount, the two methods and six fixed rows from "Despesas:" to the
    // expected cash.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[1], (QPair<QString, QString>{"Dinheiro", prefixed("80,00")}));
    EXPECT_EQ(rows[2], (QPair<QString, QString>{"PIX", prefixed("12,50")}));
    EXPECT_EQ(rows[3].first, "Despesas:");
    EXPECT_EQ(rows[7], (QPair<QString, QString>{"Valor de Fechamento:", prefixed("230,50")}));
    // Without the position's opening amount the drawer's cash is not guessed.
    EXPECT_EQ(rows[8], (QPair<QString, QString>{"Dinheiro esperado no caixa:", "R$-"}));
    QTest::keyClick(dialog, Qt::Key_F10);
    auto* close = harness->topDialog<CloseRegisterDialog>();
    ASSERT_NE(close, nullptr);
    // F10 opens the close dialog with the given closing value of 230.5.
    EXPECT_DOUBLE_EQ(close->amount(), 230.5);
    QTest::keyClick(close, Qt::Key_Escape);

    // The opening amount row opens the start amount dialog with 100,0.
    QTest::mouseClick(dialog->startAmountRow(), Qt::LeftButton);
    auto* edit = harness->topDialog<OpeningAmountDialog>();
    ASSERT_NE(edit, nullptr);
    // The check's start amount "100" fills the field as "100,0".
    EXPECT_EQ(edit->amountField()->text(), "100,0");
}

// F2 opens the start amount dialog; a cleared field is rejected with no request, and resubmitting
// 100,0 sends one PUT.
TEST_F(CashPosition, TheStartAmountDialogSendsTheAmountAndRequiresOne) {
    const auto id = openRegister(100);
    auto* dialog = showPosition();
    QTest::keyClick(dialog, Qt::Key_F2);
    auto* edit = harness->topDialog<OpeningAmountDialog>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->amountField()->text(), "100,0");
    ASSERT_TRUE(waitFor([&] { return edit->amountField()->edit()->hasFocus(); }));

    edit->amountField()->edit()->clear();
    QTest::mouseClick(edit->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(edit->amountField()->error(), "Por favor, insira um valor");
    // The single match is the position's own GET, so the empty submit sent nothing.
    EXPECT_TRUE(harness->http.matching("/private/v1/cashiers/" + std::to_string(id)).size() == 1)
        << "only the position was asked";

    edit->amountField()->setText("100,0");
    QTest::keyClick(edit->amountField()->edit(), Qt::Key_Return);
    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Valor de abertura alterado com sucesso!");
    // The position reloads after the change, so only the writes are counted.
    auto puts = harness->http.matching("/private/v1/cashiers/" + std::to_string(id));
    // The position is loaded again after the change, so GETs to the same path are dropped and only
    // the PUTs are counted.
    std::erase_if(puts,
                  [](const auto& request) { return request.method != pdv::core::HttpMethod::Put; });
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts.back().body.value_or(""), R"({"start_amount":100.0})");
    // After the change the shell is back on tab 0 with every dialog closed.
    ASSERT_TRUE(waitFor([&] {
        return harness->homePage() && harness->homePage()->selectedIndex() == 0 &&
               navigator().dialogCount() == 0;
    }));
}

TEST_F(CashPosition, DetailsOfYesterdaysClosedRegister) {
    // The first register the API lists is expected to be the seeded closed one, and the figures
    // below are that register's demo values.
    auto list = value<std::vector<pdv::core::Cashier>>([&](auto done) { api().registers(done); });
    ASSERT_TRUE(list && !list->empty());
    const auto closed = list->front();
    auto* dialog = static_cast<RegisterDetailsDialog*>(
        navigator().push(new RegisterDetailsDialog(context(), closed.id.value_or(0))));
    ASSERT_TRUE(waitFor([&] { return dialog->showsBody(); }));
    const auto pairs = dialog->shownPairs();
    const auto valueOf = [&](const QString& label) {
        for (const auto& [l, v] : pairs)
            if (l == label)
                return v;
        return QStringLiteral("<none>");
    };
    EXPECT_TRUE(valueOf("Aberto em:").endsWith(" 08:30"));
    EXPECT_EQ(valueOf("Aberto Por:"), "Caixa Kavrin");
    EXPECT_EQ(valueOf("Valor de Abertura:"), spaced("150,00"));
    EXPECT_NE(valueOf("Fechado em:"), "-");
    // Only the 16-character length of the closing time is checked.
    EXPECT_EQ(valueOf("Fechado em:").size(), 16);
    EXPECT_EQ(valueOf("Sangria(s)"), spaced("200,00"));
    EXPECT_EQ(valueOf("Complemento(s)"), spaced("50,00"));
    EXPECT_TRUE(valueOf("TOTAL DE DESPESAS").startsWith("R$" + nbsp));
    EXPECT_NE(valueOf("Cartão de Crédito"), "<none>");
    // The close icon removes the dialog, leaving none open.
    QTest::mouseClick(dialog->closeIcon(), Qt::LeftButton);
    EXPECT_EQ(navigator().dialogCount(), 0);
}

// An empty given list shows only the header, with no pairs and no print button; a failed load of
// register 1 shows the retry button, and retrying loads the body.
TEST_F(CashPosition, DetailsFailOnScreenAndAnEmptyListShowsOnlyTheHeader) {
    auto* empty = static_cast<RegisterDetailsDialog*>(navigator().push(
        new RegisterDetailsDialog(context(), std::vector<pdv::core::RegisterPosition>{})));
    EXPECT_FALSE(empty->showsBody());
    EXPECT_TRUE(empty->shownPairs().isEmpty());
    EXPECT_FALSE(empty->printButton()->isVisible());
    QTest::keyClick(empty, Qt::Key_Escape);

    harness->sandbox.failNext("GET", "/private/v1/cashiers/1", 500);
    auto* dialog = static_cast<RegisterDetailsDialog*>(
        navigator().push(new RegisterDetailsDialog(context(), 1)));
    ASSERT_TRUE(waitFor([&] { return dialog->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(dialog->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->showsBody(); }));
}

} // namespace
