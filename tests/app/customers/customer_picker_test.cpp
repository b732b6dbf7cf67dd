// The customer picker of the sale screen and the appointment form, against the sandbox.
#include "app/components/load_panel.h"
#include "app/components/masked_line_edit.h"
#include "app/views/customers/customer_picker.h"
#include "customers/customer_fixture.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// Each test opens a fresh picker through openPicker and reads chosen afterwards. An empty chosen
// means the picker ended without calling back. One entry tells which customer the picker handed
// back.
class CustomerPicking : public CustomerTest {
protected:
    // The callback appends every customer the picker hands back to chosen. Pushing the picker on
    // the harness navigator is what shows it. A test that opens a second picker wires it to the
    // same vector, so entries from both pickers add up.
    CustomerPicker* openPicker() {
        auto* picker = new CustomerPicker(
            harness.context(), [this](const pdv::core::Customer& c) { chosen.push_back(c); });
        harness.navigator().push(picker);
        return picker;
    }

    // Counts the recorded requests to the contact list path. Tests take this count before typing
    // and compare after, so only the requests caused by the typing are measured.
    std::size_t searches() { return harness.http.matching("/private/v1/contacts/list").size(); }

    // Column 0 holds the name that the assertions compare against.
    static QString nameAt(CustomerPicker* picker, int row) {
        return picker->model().data(picker->model().index(row, 0)).toString();
    }

    // Stays empty unless the picker's callback fires.
    std::vector<pdv::core::Customer> chosen;
};

} // namespace

// The picker's threshold is three characters. After "ma" the count is unchanged and the no-result
// text shows instead of the hint. The third key sends exactly one request, ending in search=mar.
TEST_F(CustomerPicking, SearchesFromThreeCharactersAndHandsBackTheChosenCustomer) {
    auto* picker = openPicker();
    EXPECT_EQ(picker->messageLabel()->text(),
              "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para "
              "pesquisar");
    EXPECT_EQ(picker->searchField()->placeholderText(), "Pesquisar");
    EXPECT_TRUE(waitFor([&] { return picker->searchField()->hasFocus(); }));

    const auto before = searches();
    QTest::keyClicks(picker->searchField(), "ma");
    EXPECT_EQ(searches(), before); // two characters send nothing
    EXPECT_EQ(picker->messageLabel()->text(), "Nenhum resultado encontrado");
    QTest::keyClicks(picker->searchField(), "r");
    ASSERT_EQ(searches(), before + 1);
    EXPECT_TRUE(harness.http.requests.back().url.ends_with("search=mar"));
    // The answer arrives asynchronously, so the row count is polled rather than read right after
    // typing.
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    EXPECT_TRUE(picker->panel()->isVisible());
    EXPECT_FALSE(picker->messageLabel()->isVisible());
    EXPECT_EQ(nameAt(picker, 0), "Mariana Albuquerque");
    ASSERT_NE(picker->editButton(0), nullptr);
    EXPECT_EQ(picker->editButton(0)->text(), "Editar Cliente");

    // One match: Enter in the field takes it.
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    // With exactly one row, Enter in the field chooses it: the callback runs once with customer
    // 101, and the picker finishes itself.
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].id, 101);
    EXPECT_EQ(chosen[0].shortName, "Mariana Albuquerque");
    EXPECT_TRUE(picker->isFinished());
}

// The cancel button ends the picker without a callback. F6 calls back with a customer that has no
// id and the short name VENDA BALCÃO, which is the counter sale.
TEST_F(CustomerPicking, RemoverClienteMakesACounterSaleAndFecharChoosesNothing) {
    auto* picker = openPicker();
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(picker->isFinished());
    EXPECT_TRUE(chosen.empty());

    // A new picker is needed because the first has finished. Since chosen is still empty, the size
    // check below counts only what F6 produced.
    picker = openPicker();
    // F6 is sent to the search field, so the field must own the focus first or the key would go
    // elsewhere.
    ASSERT_TRUE(waitFor([&] { return picker->searchField()->hasFocus(); }));
    QTest::keyClick(picker->searchField(), Qt::Key_F6);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(chosen[0].id.has_value());
    EXPECT_EQ(chosen[0].shortName, "VENDA BALCÃO");
    EXPECT_TRUE(picker->isFinished());
}

TEST_F(CustomerPicking, EditarClienteOpensTheFormAndTheListShowsTheSavedCustomer) {
    auto* picker = openPicker();
    QTest::keyClicks(picker->searchField(), "joao"); // found without regard to the accent
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    // The row's edit button opens the customer form in editing mode, filled with that customer.
    QTest::mouseClick(picker->editButton(0), Qt::LeftButton);
    auto* form = harness.topDialog<CustomerFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->nameField()->text(), "João Pedro Santos");
    // Selecting all makes the typed digits replace the old phone rather than append to it.
    form->phoneField()->selectAll();
    QTest::keyClicks(form->phoneField(), "11933332222");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    // Column 3 shows the phone with its mask. When the saved number appears there, the list has
    // taken in the save. Editing is not choosing, so the picker stays open.
    ASSERT_TRUE(waitFor([&] {
        return picker->model().rowCount() == 1 &&
               picker->model().data(picker->model().index(0, 3)).toString() == "(11) 93333-2222";
    }));
    EXPECT_FALSE(picker->isFinished());

    // F2: a new customer, over the picker.
    ASSERT_TRUE(waitFor([&] { return harness.navigator().topDialog() == picker; }));
    picker->searchField()->setFocus();
    QTest::keyClick(picker->searchField(), Qt::Key_F2);
    form = harness.topDialog<CustomerFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(form->title(), "NOVO CLIENTE");
}

TEST_F(CustomerPicking, ALateAnswerToAnOlderSearchDoesNotReplaceANewerOne) {
    auto* picker = openPicker();
    // The next two searches answer late: the picker's "ana", then a probe sent after it.
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "GET"},
                                                     {"path", "/private/v1/contacts/list"},
                                                     {"delay_ms", 700},
                                                     {"times", 2}}));
    QTest::keyClicks(picker->searchField(), "ana");
    bool probeAnswered = false;
    harness.context().api.customers("probe", [&](auto) { probeAnswered = true; });
    // Retyping sends a third search. The fault delays only two requests, so "lucas" is answered
    // before the stale "ana".
    picker->searchField()->selectAll();
    QTest::keyClicks(picker->searchField(), "lucas");
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    EXPECT_EQ(nameAt(picker, 0), "Lucas Ferreira");

    // Once the late answer has surely come (the probe left after it), the list is unchanged.
    ASSERT_TRUE(waitFor([&] { return probeAnswered; }));
    // Lets any handling queued by the late "ana" answer run before the list is checked again.
    settle();
    ASSERT_EQ(picker->model().rowCount(), 1);
    EXPECT_EQ(nameAt(picker, 0), "Lucas Ferreira");
}

TEST_F(CustomerPicking, AFailedSearchIsShownWithARetry) {
    auto* picker = openPicker();
    // Only the next list request fails, so the retry below is served normally.
    harness.sandbox.failNext("GET", "/private/v1/contacts/list", 500);
    QTest::keyClicks(picker->searchField(), "mar");
    ASSERT_TRUE(waitFor([&] { return picker->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(picker->panel()->isVisible());
    EXPECT_FALSE(picker->messageLabel()->isVisible());
    // Retry repeats the failed search, and the panel returns to Content once the row arrives.
    QTest::mouseClick(picker->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    EXPECT_EQ(picker->panel()->state(), LoadPanel::State::Content);
}
