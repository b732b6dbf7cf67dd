/*
 * Tests for the register entries list and the dialogs that add entries to it, run against the
 * CashTest fixture's sandbox backend and its recorded HTTP traffic. Each test opens a register,
 * seeds sales or entries through fixture helpers, pushes a dialog through the navigator, and waits
 * for the load panel to leave Loading before it reads the model. Entry dialogs are reached by key
 * or button from the list or the position, and what they send is checked through the last recorded
 * body posted to the entries endpoint. Faults are armed with failNext or setFault before the
 * request they target, so the order of the arrange steps matters.
 */
#include "app/components/amount_dialog.h"
#include "app/components/amount_line_edit.h"
#include "app/components/load_panel.h"
#include "app/components/money_field.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/views/register/cash_movement_dialog.h"
#include "app/views/register/expense_dialog.h"
#include "app/views/register/register_entries_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "register_fixture.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace pdv::app;
using namespace pdv::app::test_support;
using namespace pdv::app::test_support::demo;

namespace {

class CashEntries : public CashTest {
protected:
    // Pushes the list and waits until the panel is no longer Loading, so callers see Content,
    // Failed or the empty state; the waitFor result is ignored, so after a timeout the page may
    // still be loading and the caller's own assertion has to catch it.
    RegisterEntriesDialog* showEntries(std::int64_t id) {
        auto* page = static_cast<RegisterEntriesDialog*>(
            navigator().push(new RegisterEntriesDialog(context(), id)));
        waitFor([&] { return page->panel()->state() != LoadPanel::State::Loading; });
        return page;
    }
    // Collects the display text of every column at one row, taking the column count from the model
    // so the list follows whatever header layout the model reports.
    QStringList row(RegisterEntriesDialog* page, int index) {
        QStringList cells;
        for (int column = 0; column < page->model()->columnCount(); ++column)
            cells << page->model()->index(index, column).data().toString();
        return cells;
    }
    // Returns the body of the most recent request whose URL matches the entries path, or an empty
    // string when none was recorded or the last one carried no body; tests compare against that
    // empty result to show that nothing was posted.
    std::string lastEntryBody() {
        const auto posts = harness->http.matching("/private/v1/cashiers/entries");
        return posts.empty() ? std::string() : posts.back().body.value_or("");
    }
};

// Rows keep the order in which the backend answered them (the sale first, then the two entries in
// the order they were recorded), not an order by category or amount.
TEST_F(CashEntries, TheListShowsEachEntryInTheOrderReceived) {
    const auto id = openRegister(50);
    const auto sale = postSale(id, {"Barba"}, {{.company_payment_method_id = kPix, .amount = 35}});
    recordEntry(kFirstExpense, "Café", 50);
    recordEntry(kSangria, "", 12.35);
    // Pushed directly instead of through showEntries so that the model tester is attached before
    // the first load fills the model and can check every signal emitted while the rows arrive.
    auto* page = static_cast<RegisterEntriesDialog*>(
        navigator().push(new RegisterEntriesDialog(context(), id)));
    // Fatal mode stops the test at the first broken model rule, such as a bad rowsInserted range
    // or an invalid parent.
    QAbstractItemModelTester tester(page->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return page->panel()->state() == LoadPanel::State::Content; }));
    EXPECT_EQ(page->model()->headerData(0, Qt::Horizontal).toString(), "Horário");
    EXPECT_EQ(page->model()->headerData(3, Qt::Horizontal).toString(), "Forma de Pgto.");
    ASSERT_EQ(page->model()->rowCount(), 3);
    // The first column is the entry's time of day, so only its HH:MM shape is checked; the
    // remaining columns are compared exactly.
    const QString hour = row(page, 0)[0];
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(hour).hasMatch()) << hour.toStdString();
    // The sale row uses the fixed category "Vendas", the sale's payment method and "Venda #"
    // followed by the sale id as its description.
    EXPECT_EQ(row(page, 0).mid(1),
              (QStringList{"Vendas", "R$" + nbsp + "35,00", "PIX", "Caixa Kavrin",
                           "Venda #" + QString::number(sale)}));
    EXPECT_EQ(row(page, 1).mid(1),
              (QStringList{"Aluguel", "R$" + nbsp + "50,00", "Dinheiro", "Caixa Kavrin", "Café"}));
    EXPECT_EQ(row(page, 2).mid(1),
              (QStringList{"Sangria", "R$" + nbsp + "12,35", "Dinheiro", "Caixa Kavrin", ""}));
    // The amount column is right-aligned so that the cents of different rows line up.
    EXPECT_EQ(page->model()->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Sorted by amount, not by text ("R$" + nbsp + "12,35" < "R$" + nbsp + "35,00" < "R$" + nbsp +
    // "50,00" either way, so descending).
    page->table()->sortByColumn(2, Qt::DescendingOrder);
    // After the descending sort the 50,00 expense comes first and the 12,35 withdrawal last,
    // leaving the 35,00 sale in the middle.
    EXPECT_EQ(row(page, 0)[2], "R$" + nbsp + "50,00");
    EXPECT_EQ(row(page, 2)[2], "R$" + nbsp + "12,35");
}

// Covers two load paths: a first GET that fails outright, and two overlapping reloads in which the
// older request is answered last.
TEST_F(CashEntries, AFailedLoadIsShownAndOnlyTheLatestAnswerFillsTheList) {
    const auto id = openRegister(50);
    recordEntry(kComplemento, "Troco", 10);
    const QString path = "/private/v1/cashiers/" + QString::number(id) + "/entries";
    // Only the next GET to this path returns 500, so the first load fails and later requests reach
    // the normal backend.
    harness->sandbox.failNext("GET", path, 500);
    auto* page = showEntries(id);
    EXPECT_EQ(page->panel()->state(), LoadPanel::State::Failed);
    EXPECT_EQ(page->model()->rowCount(), 0);

    // A slow failing answer to an older request never replaces the newer list.
    harness->sandbox.setFault(QJsonObject{
        {"method", "GET"}, {"path", path}, {"status", 500}, {"delay_ms", 500}, {"times", 1}});
    // Baseline count of answers to the path; each of the two reloads below must add exactly one.
    const auto answered = harness->http.answersTo(path.toStdString());
    page->reload();
    // Waits until the delayed fault has been consumed by the first reload, so that the second
    // reload is served normally and answers first.
    ASSERT_TRUE(waitFor([&] { return faultsTaken(); })) << "the first request met the slow fault";
    page->reload();
    ASSERT_TRUE(waitFor([&] { return page->panel()->state() == LoadPanel::State::Content; }));
    // The one row is the top-up recorded at the start; the 500 ms fault still holds back the older
    // answer.
    EXPECT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(harness->http.answersTo(path.toStdString()), answered + 1)
        << "the older request is still out";
    // The late failure comes back and changes nothing.
    ASSERT_TRUE(
        waitFor([&] { return harness->http.answersTo(path.toStdString()) == answered + 2; }));
    EXPECT_EQ(page->panel()->state(), LoadPanel::State::Content);
    EXPECT_EQ(page->model()->rowCount(), 1);
}

// Follows the keyboard path: F3 on the position opens the list, F3 on the list opens the
// withdrawal dialog, and F4 opens the top-up.
TEST_F(CashEntries, AWithdrawalFromThePositionLeavesTheListOpenForTheNextEntry) {
    openRegister(100);
    auto* position = static_cast<RegisterPositionDialog*>(
        navigator().push(new RegisterPositionDialog(context())));
    ASSERT_TRUE(waitFor([&] { return position->entriesButton()->isEnabled(); }));
    QTest::keyClick(position, Qt::Key_F3);
    auto* page = harness->topDialog<RegisterEntriesDialog>();
    ASSERT_NE(page, nullptr);
    QTest::keyClick(page, Qt::Key_F3);
    auto* sangria = harness->topDialog<CashMovementDialog>();
    ASSERT_NE(sangria, nullptr);
    EXPECT_EQ(sangria->categoryId(), kSangria);
    ASSERT_TRUE(waitFor([&] { return sangria->amountField()->edit()->hasFocus(); }));

    // An amount that cannot be read is refused with the amount dialogs' message; nothing is sent.
    QTest::keyClick(sangria->amountField()->edit(), Qt::Key_Return);
    // The refused amount leaves the withdrawal dialog on top, with the error shown under the
    // field.
    EXPECT_EQ(harness->topDialog<CashMovementDialog>(), sangria);
    EXPECT_EQ(sangria->amountField()->error(), AmountDialog::unreadableText());
    EXPECT_EQ(lastEntryBody(), "");

    // Typed digits fill the field from the cents, so "2000" reads as 20,00 and is posted as 20.0.
    QTest::keyClicks(sangria->amountField()->edit(), "2000");
    QTest::keyClick(sangria->amountField()->edit(), Qt::Key_Return);
    auto* card = waitForDialog<SuccessCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "Realizado com sucesso!");
    EXPECT_EQ(lastEntryBody(), R"({"category_id":11,"description":"","amount":20.0})");

    // The card goes; the list stays, showing the withdrawal, and the position beneath follows.
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<RegisterEntriesDialog>() == page; }, 4000));
    // Two dialogs remain: the position underneath and the list over it.
    EXPECT_EQ(navigator().dialogCount(), 2);
    ASSERT_TRUE(waitFor([&] { return page->model()->rowCount() == 1; }));
    EXPECT_EQ(page->model()->data(page->model()->index(0, 1)).toString(), "Sangria");
    // Reading the "Sangrias:" row again until it ends in 20,00 shows that the position reloads
    // after an entry is made from the list above it.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& [label, value] : position->rowTexts())
            if (label == "Sangrias:")
                return value.endsWith("20,00");
        return false;
    }));

    // The next entry goes straight on from the list.
    QTest::keyClick(page, Qt::Key_F4);
    auto* topUp = harness->topDialog<CashMovementDialog>();
    ASSERT_NE(topUp, nullptr);
    EXPECT_EQ(topUp->categoryId(), kComplemento);
    // Escape closes the top-up without posting, leaving the list on top.
    QTest::keyClick(topUp, Qt::Key_Escape);
    EXPECT_EQ(harness->topDialog<RegisterEntriesDialog>(), page);
}

// A 422 carrying messages is shown as a fixed prefix plus the backend's message on a new line;
// after the error is closed the typed amount is still there, so the retry sends it unchanged.
TEST_F(CashEntries, ATopUpUsesTheTopUpCategoryAndARefusalKeepsTheAmount) {
    const auto id = openRegister(100);
    auto* page = showEntries(id);
    QTest::mouseClick(page->topUpButton(), Qt::LeftButton);
    auto* topUp = harness->topDialog<CashMovementDialog>();
    ASSERT_NE(topUp, nullptr);
    EXPECT_EQ(topUp->categoryId(), kComplemento);
    harness->sandbox.failNext("POST", "/private/v1/cashiers/entries", 422,
                              R"({"messages": ["Valor inválido"]})");
    topUp->amountField()->setText("35,00");
    QTest::mouseClick(topUp->submitButton(), Qt::LeftButton);
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Não foi possível realizar! Tente novamente!\nValor inválido");
    QTest::mouseClick(error->button(), Qt::LeftButton);
    EXPECT_EQ(harness->topDialog<CashMovementDialog>(), topUp);
    EXPECT_EQ(topUp->amountField()->text(), "35,00");
    QTest::mouseClick(topUp->submitButton(), Qt::LeftButton);
    ASSERT_NE(waitForDialog<SuccessCard>(), nullptr);
    EXPECT_EQ(lastEntryBody(), R"({"category_id":12,"description":"","amount":35.0})");
    // The backend's position shows the same 35.00 as a top-up, confirming that the second submit
    // was recorded.
    EXPECT_EQ(position(id).complement, "35.00");
}

// Starts from an empty register to check the empty-state text, then rejects an expense with no
// category on the client before it records one.
TEST_F(CashEntries, AnExpenseWithoutCategoryIsRefusedThenRecordedAndListed) {
    const auto id = openRegister(100);
    auto* page = showEntries(id);
    EXPECT_EQ(page->model()->rowCount(), 0);
    EXPECT_TRUE(page->panel()->isShowingEmpty());
    EXPECT_EQ(page->panel()->emptyText(), "Nenhum lançamento neste caixa.");
    QTest::keyClick(page, Qt::Key_F2);
    auto* cost = harness->topDialog<ExpenseDialog>();
    ASSERT_NE(cost, nullptr);
    ASSERT_TRUE(waitFor([&] { return cost->categoriesLoaded(); }));
    // No category is preselected (index -1), so the combo shows its placeholder until the user
    // picks one.
    EXPECT_EQ(cost->categoryField()->currentIndex(), -1);
    EXPECT_EQ(cost->categoryField()->placeholderText(), "Selecione uma Categoria");
    EXPECT_GE(cost->categoryField()->findText("Aluguel"), 0);
    ASSERT_TRUE(waitFor([&] { return cost->amountField()->edit()->hasFocus(); }));
    // "4590" becomes 45,90 in the amount field.
    QTest::keyClicks(cost->amountField()->edit(), "4590");
    QTest::keyClicks(cost->notesField(), "Conta de luz");

    // Without a category the dialog says so and sends nothing: the backend would refuse it.
    const std::size_t sentBefore = harness->http.requests.size();
    QTest::mouseClick(cost->confirmButton(), Qt::LeftButton);
    // Lets queued events run so that any request the click started would already be counted below.
    settle();
    EXPECT_EQ(cost->categoryError(), "Selecione uma categoria.");
    EXPECT_TRUE(waitFor([&] { return cost->categoryField()->hasFocus(); }));
    EXPECT_EQ(harness->http.requests.size(), sentBefore);
    EXPECT_EQ(harness->topDialog<ExpenseDialog>(), cost);
    EXPECT_EQ(cost->amountField()->text(), "45,90");
    EXPECT_EQ(cost->notesField()->toPlainText(), "Conta de luz");

    // Choosing a category clears the category message at once, before the next submit.
    cost->categoryField()->setCurrentIndex(cost->categoryField()->findText("Aluguel"));
    EXPECT_EQ(cost->categoryError(), QString()) << "a chosen category clears the message";
    QTest::mouseClick(cost->confirmButton(), Qt::LeftButton);
    ASSERT_NE(waitForDialog<SuccessCard>(), nullptr);
    EXPECT_EQ(harness->topDialog<ExpenseDialog>(), nullptr);
    ASSERT_TRUE(waitFor([&] { return page->model()->rowCount() == 1; }))
        << "the list under it shows the new expense";
    EXPECT_FALSE(page->panel()->isShowingEmpty());
    // Column 5 holds the description, the last column in the row layout checked in the first test.
    EXPECT_EQ(page->model()->index(0, 5).data().toString(), "Conta de luz");
    // The backend's position counts the expense as 45.90 going out.
    EXPECT_EQ(position(id).outgoing, "45.90");
}

// A failed category load disables the combo and shows a retry button; a successful retry enables
// the combo and hides the button.
TEST_F(CashEntries, FailedCategoriesAreShownWithRetry) {
    openRegister(0);
    harness->sandbox.failNext("GET", "/private/v1/categories/list", 500);
    auto* cost = static_cast<ExpenseDialog*>(navigator().push(new ExpenseDialog(context())));
    ASSERT_TRUE(waitFor([&] { return cost->retryButton()->isVisible(); }));
    EXPECT_FALSE(cost->categoryField()->isEnabled());
    QTest::mouseClick(cost->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return cost->categoriesLoaded(); }));
    EXPECT_TRUE(cost->categoryField()->isEnabled());
    EXPECT_FALSE(cost->retryButton()->isVisible());
    // A 39-character text is cut to 38 characters followed by "..."; this is the only length
    // checked.
    EXPECT_EQ(ExpenseDialog::truncateString(QString(39, 'x')), QString(38, 'x') + "...");
}

} // namespace
