// The customers screen of the menu and the details dialog, against the sandbox.
#include "app/components/load_panel.h"
#include "app/views/customers/customer_details_dialog.h"
#include "app/views/customers/customer_search.h"
#include "app/views/customers/customers_screen.h"
#include "app/views/reports/sale_details_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "customers/customer_fixture.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// Reaches the screen the way a user does, through the home page's side menu. Its helpers read the
// screen's model and count the requests it sends.
class CustomerScreen : public CustomerTest {
protected:
    // The cast yields null when the current screen is not a CustomersScreen. That is why every
    // test asserts the pointer before using it.
    CustomersScreen* openScreen() {
        home->openMenu();
        QTest::mouseClick(home->menu()->entryButton(pdv::core::MenuEntry::Customers),
                          Qt::LeftButton);
        return qobject_cast<CustomersScreen*>(home->currentScreen());
    }

    // Same counting as the picker tests: tests compare before and after values, so earlier
    // requests in the log do not matter.
    std::size_t searches() { return harness.http.matching("/private/v1/contacts/list").size(); }

    // Column 0 is the name, 1 the masked tax id, 2 the email and 3 the masked phone, as the
    // assertions below use them.
    static QString cell(CustomersScreen* screen, int row, int column) {
        return screen->model().data(screen->model().index(row, column)).toString();
    }

    // Types the whole text at once and waits until the list holds the answer to it.
    void searchFor(CustomersScreen* screen, const QString& text) {
        // setText replaces the whole text in one step, unlike keyClicks, which types key by key.
        // The wait's result is not checked, so a timeout only shows up as failing assertions after
        // the call.
        screen->searchField()->setText(text);
        waitFor([&] { return !screen->search()->isSearching(); });
    }
};

} // namespace

TEST_F(CustomerScreen, TheMenuOpensItAndItFindsByNameEmailPhoneAndTaxId) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(home->selectedIndex(), 2);
    EXPECT_EQ(screen->searchField()->placeholderText(), "Pesquisar");
    EXPECT_EQ(screen->newButton()->text(), "Novo Cliente");
    EXPECT_TRUE(screen->messageLabel()->isVisible());
    EXPECT_EQ(screen->messageLabel()->text(),
              "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para "
              "pesquisar");

    // Pairs a search text with the one name it must find.
    struct Case {
        QString text;
        QString name;
    };
    // Each text must match exactly one customer. The cases run in order, so after the loop the
    // list holds the CNPJ case's company. The column checks after the loop rely on that.
    const Case cases[] = {
        {"Albuquerque", "Mariana Albuquerque"},
        {"joao.santos@exemplo", "João Pedro Santos"},
        {"981239090", "Rafael Costa"},                     // phone digits
        {"52998224725", "Mariana Albuquerque"},            // CPF without punctuation
        {"11222333000181", "Beleza Pura Cosméticos Ltda"}, // CNPJ
    };
    for (const auto& c : cases) {
        // Each search replaces the previous text entirely, so one case's answer does not carry
        // into the next.
        searchFor(screen, c.text);
        ASSERT_EQ(screen->model().rowCount(), 1) << c.text.toStdString();
        EXPECT_EQ(cell(screen, 0, 0), c.name);
        EXPECT_TRUE(screen->panel()->isVisible());
        // With results shown, the panel is visible and the message label is hidden. The two never
        // show together.
        EXPECT_FALSE(screen->messageLabel()->isVisible());
    }
    EXPECT_EQ(cell(screen, 0, 1), "11.222.333/0001-81"); // stored bare, shown with its mask
    EXPECT_EQ(cell(screen, 0, 2), "compras@belezapura.com.br");
    EXPECT_EQ(cell(screen, 0, 3), "(19) 3234-5678");
    ASSERT_NE(screen->editButton(0), nullptr);
    EXPECT_EQ(screen->editButton(0)->text(), "Editar Cliente");
}

// The screen searches from two characters, one fewer than the picker. A single character shows the
// no-result text rather than the hint.
TEST_F(CustomerScreen, SearchesFromTwoCharactersAndTheHintFollowsTheText) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const auto before = searches();
    QTest::keyClicks(screen->searchField(), "z");
    EXPECT_EQ(searches(), before); // one character sends nothing
    EXPECT_EQ(screen->messageLabel()->text(), "Nenhum resultado encontrado");
    QTest::keyClicks(screen->searchField(), "z");
    EXPECT_EQ(searches(), before + 1);
    // The request carries the text exactly as typed, both characters.
    EXPECT_TRUE(harness.http.requests.back().url.ends_with("search=zz"));
    // When nothing matches "zz", the answer leaves the no-result text in place rather than showing
    // an empty table.
    ASSERT_TRUE(waitFor([&] { return !screen->search()->isSearching(); }));
    EXPECT_EQ(screen->messageLabel()->text(), "Nenhum resultado encontrado");

    searchFor(screen, "Lucas");
    ASSERT_EQ(screen->model().rowCount(), 1);
    // Cleared: the hint again; one character: the earlier answer stays, without a request.
    screen->searchField()->clear();
    // An empty field brings back the hint instead of the no-result text.
    EXPECT_TRUE(screen->messageLabel()->text().startsWith("Digite o Nome Completo"));
    const auto after = searches();
    // One character sends no request and leaves the earlier answer: the Lucas row is still shown.
    QTest::keyClicks(screen->searchField(), "x");
    EXPECT_EQ(searches(), after);
    EXPECT_TRUE(screen->panel()->isVisible());
    EXPECT_EQ(cell(screen, 0, 0), "Lucas Ferreira");
}

// The fault delays two requests. "Mariana" is the first and the probe the second. "Rafael" is sent
// third, without delay, and answers first.
TEST_F(CustomerScreen, ALateAnswerToAnOlderSearchDoesNotReplaceANewerOne) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "GET"},
                                                     {"path", "/private/v1/contacts/list"},
                                                     {"delay_ms", 700},
                                                     {"times", 2}}));
    screen->searchField()->setText("Mariana");
    bool probeAnswered = false; // leaves after the late search, answers after it
    harness.context().api.customers("probe", [&](auto) { probeAnswered = true; });
    screen->searchField()->setText("Rafael");
    ASSERT_TRUE(waitFor([&] { return screen->model().rowCount() == 1; }));
    EXPECT_EQ(cell(screen, 0, 0), "Rafael Costa");
    // The probe left after "Mariana" with the same delay. Once it has answered, the stale answer
    // has had its chance to arrive.
    ASSERT_TRUE(waitFor([&] { return probeAnswered; }));
    settle();
    ASSERT_EQ(screen->model().rowCount(), 1);
    EXPECT_EQ(cell(screen, 0, 0), "Rafael Costa");
}

TEST_F(CustomerScreen, AFailedSearchIsShownWithARetryNeverAsAnEmptyList) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    searchFor(screen, "Lucas");
    ASSERT_EQ(screen->model().rowCount(), 1);
    // The failure applies to the next list request, which is the Rafael search. searchFor returns
    // once that search has ended in failure.
    harness.sandbox.failNext("GET", "/private/v1/contacts/list", 500);
    searchFor(screen, "Rafael");
    // The panel shows the failure with a retry button. The message label stays hidden, so the
    // failure never reads as "no results".
    EXPECT_EQ(screen->panel()->state(), LoadPanel::State::Failed);
    EXPECT_TRUE(screen->panel()->isVisible());
    EXPECT_FALSE(screen->messageLabel()->isVisible());
    EXPECT_EQ(screen->panel()->retryButton()->text(), "Tentar novamente");
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    // Retry repeats the Rafael search. The wait is on the cell, because the Lucas row was showing
    // before.
    ASSERT_TRUE(waitFor([&] { return cell(screen, 0, 0) == "Rafael Costa"; }));
    EXPECT_EQ(screen->panel()->state(), LoadPanel::State::Content);
}

TEST_F(CustomerScreen, AnEditFromTheListIsWhatTheListShowsAfterwards) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    searchFor(screen, "Rafael");
    ASSERT_EQ(screen->model().rowCount(), 1);
    // F4 acts on the selected row, so the table is given the focus and row 0 is selected first.
    screen->view()->setFocus();
    screen->view()->selectRow(0);
    QTest::keyClick(screen->view(), Qt::Key_F4);
    auto* form = harness.topDialog<CustomerFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameField()->text(), "Rafael Costa");
    form->emailField()->selectAll();
    QTest::keyClicks(form->emailField(), "rafael@novo.com.br");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    // The list's email column updates after the save, with no new search typed.
    ASSERT_TRUE(waitFor([&] { return cell(screen, 0, 2) == "rafael@novo.com.br"; }));

    // F2 opens an empty form.
    ASSERT_TRUE(waitFor([&] { return harness.navigator().dialogCount() == 0; }, 4000));
    screen->searchField()->setFocus();
    QTest::keyClick(screen->searchField(), Qt::Key_F2);
    form = harness.topDialog<CustomerFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
}

TEST_F(CustomerScreen, TheDetailsShowTheCustomersDataAndLastSales) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    searchFor(screen, "Mariana");
    ASSERT_EQ(screen->model().rowCount(), 1);
    // Down in the search field moves to the table. Return there opens the details of the selected
    // row, customer 101.
    QTest::keyClick(screen->searchField(), Qt::Key_Down);
    QTest::keyClick(screen->view(), Qt::Key_Return);
    auto* info = harness.topDialog<CustomerDetailsDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->customerId(), 101);
    // The details load asynchronously. Values are read only once the panel reaches Content.
    ASSERT_TRUE(waitFor([&] { return info->panel()->state() == LoadPanel::State::Content; }));
    EXPECT_EQ(info->valueText("Nome Completo:"), "Mariana Albuquerque");
    EXPECT_EQ(info->valueText("CPF:"), "529.982.247-25");
    EXPECT_EQ(info->valueText("E-mail"), "mariana.albuquerque@exemplo.com.br");
    EXPECT_EQ(info->valueText("Data de Nascimento"), "12/04/1990");
    EXPECT_EQ(info->valueText("Telefone"), "(11) 98765-4321");
    EXPECT_EQ(info->valueText("Endereço"), "Avenida Paulista, 1000 - São Paulo - São Paulo");
    ASSERT_GE(info->salesModel().rowCount(), 1);
    // The first record of the last sales has a sale id, a professional and a value formatted with
    // "R$" and a non-breaking space.
    const auto& sale = *info->salesModel().recordAt(0);
    EXPECT_TRUE(sale.saleId.has_value());
    EXPECT_FALSE(sale.professional.empty());
    EXPECT_TRUE(QString::fromStdString(sale.value).startsWith("R$" + nbsp));
    // The value column, column 2, is right-aligned.
    EXPECT_EQ(info->salesModel()
                  .data(info->salesModel().index(0, 2), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // The magnifier asks for that sale once, and what follows opens over the details.
    ASSERT_NE(info->saleButton(0), nullptr);
    // The sale's own path is used to count how many times that sale was requested.
    const std::string salePath = "/private/v1/sales/" + std::to_string(*sale.saleId);
    QTest::mouseClick(info->saleButton(0), Qt::LeftButton);
    // The second click must not repeat the request: the count below is exactly one.
    QTest::mouseClick(info->saleButton(0), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.navigator().topDialog() != info; }));
    EXPECT_EQ(harness.http.matching(salePath).size(), 1u);
    auto* details = harness.topDialog<SaleDetailsDialog>();
    ASSERT_NE(details, nullptr) << "the sale's details open over the customer's";
    EXPECT_EQ(details->sale().id, sale.saleId);
    // Popping closes the sale details and leaves the customer details on top again.
    harness.navigator().pop();
    ASSERT_TRUE(waitFor([&] { return harness.navigator().topDialog() == info; }));
    QTest::mouseClick(info->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(info->isFinished());
}

TEST_F(CustomerScreen, DetailsOfACustomerWithoutEmailPhoneOrAddressShowDashes) {
    // A customer with only a contributor type and a short name, so email, phone, address and birth
    // date are all absent.
    pdv::core::ApiService::CustomerFields fields;
    fields.contributorType = "CONTACT";
    fields.shortName = "Cliente Sem Contato";
    std::optional<bool> created;
    harness.context().api.createCustomer(fields,
                                         [&](auto result) { created = result.has_value(); });
    ASSERT_TRUE(waitFor([&] { return created.has_value(); }));
    ASSERT_TRUE(*created);
    // The fixture's find returns the created customer, whose id the details dialog needs.
    const auto found = find("Cliente Sem Contato");
    ASSERT_EQ(found.size(), 1u);

    // Only the first request for this customer's own path fails. The retry below goes through.
    harness.sandbox.failNext("GET", "/private/v1/contacts/" + QString::number(*found[0].id), 500);
    auto* info = new CustomerDetailsDialog(harness.context(), *found[0].id);
    harness.navigator().push(info);
    // A failed request says so, with a retry, instead of an empty customer.
    ASSERT_TRUE(waitFor([&] { return info->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(info->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return info->panel()->state() == LoadPanel::State::Content; }));
    EXPECT_EQ(info->valueText("Nome Completo:"), "Cliente Sem Contato");
    EXPECT_EQ(info->valueText("E-mail"), "-");
    EXPECT_EQ(info->valueText("Telefone"), "-");
    EXPECT_EQ(info->valueText("Endereço"), "-");
    // A missing birth date shows as an empty text, not a dash like the other absent values.
    EXPECT_EQ(info->valueText("Data de Nascimento"), "");
    EXPECT_EQ(info->salesModel().rowCount(), 0);
}
