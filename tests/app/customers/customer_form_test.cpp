// The customer form against the sandbox: creating, editing, the postal-code lookup, and what the
// form does with a refusal or a value it cannot send.
#include "app/components/masked_line_edit.h"
#include "core/json.h"
#include "customers/customer_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::CustomerField;
using pdv::core::Json;

namespace {

// Adds request inspection and a save check to the signed-in fixture. Every request the program
// makes is recorded in harness.http.requests, which these helpers scan.
class CustomerForm : public CustomerTest {
protected:
    // Types into the four fields that an empty form reports as "Digite algo". Everything else
    // stays blank, so callers can add only what their case needs.
    void fillRequired(CustomerFormDialog* form, const QString& name, const QString& taxId) {
        QTest::keyClicks(form->nameField(), name);
        QTest::keyClicks(form->taxIdField(), taxId);
        QTest::keyClicks(form->emailField(), "cliente.novo@exemplo.com.br");
        QTest::keyClicks(form->phoneField(), "11912345678");
    }

    // The body of the last request sent to `path` with `method`.
    Json lastBody(pdv::core::HttpMethod method, const std::string& path) {
        // Walks the recorded requests newest first, so a resend after a refusal yields the body of
        // the later attempt.
        for (auto it = harness.http.requests.rbegin(); it != harness.http.requests.rend(); ++it) {
            // Requests without a body are skipped even when method and path match.
            if (it->method == method && it->url.ends_with(path) && it->body)
                return Json::parse(*it->body);
        }
        // With no matching request the result is a null Json, and every key lookup on it then
        // fails the expectations.
        return nullptr;
    }

    // Counts matches by path suffix. "/private/v1/contacts" therefore also counts a path such as
    // ".../contacts" on another prefix, but not ".../contacts/101".
    std::size_t sent(pdv::core::HttpMethod method, const std::string& path) {
        std::size_t count = 0;
        for (const auto& request : harness.http.requests)
            count += request.method == method && request.url.ends_with(path) ? 1 : 0;
        return count;
    }

    bool savedAndClosed(CustomerFormDialog* form) {
        // The form may be deleted once it finishes, so it is watched through a QPointer; a
        // vanished form counts as closed.
        QPointer<CustomerFormDialog> watched(form);
        return waitFor([&] {
            // Saving counts only when the form is gone or finished and the success card with
            // exactly this text is on top.
            auto* card = harness.topDialog<SuccessCard>();
            return (!watched || watched->isFinished()) && card &&
                   card->text() == "Cadastro concluído com sucesso!";
        });
    }
};

} // namespace

TEST_F(CustomerForm, CreatesAPersonWithOnlyTheRequiredFields) {
    auto* form = openForm();
    EXPECT_EQ(form->title(), "NOVO CLIENTE");
    EXPECT_EQ(form->personTypeField()->currentText(), "Pessoa Física");
    EXPECT_EQ(form->captionText(CustomerField::TaxId), "CPF");
    // Index -1 means no channel is chosen and the placeholder is what shows.
    EXPECT_EQ(form->channelField()->currentIndex(), -1); // the hint "Como nos conheceu"
    EXPECT_EQ(form->channelField()->placeholderText(), "Como nos conheceu");

    fillRequired(form, "Cliente Novo Silva", "12345678909");
    // The CPF and phone fields mask as they are typed: 11 CPF digits show as "123.456.789-09", and
    // 11 phone digits as "(11) 91234-5678".
    EXPECT_EQ(form->taxIdField()->text(), "123.456.789-09");
    EXPECT_EQ(form->phoneField()->text(), "(11) 91234-5678");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(savedAndClosed(form));

    const Json body = lastBody(pdv::core::HttpMethod::Post, "/private/v1/contacts");
    EXPECT_EQ(body["contributor_type"], "CONTACT");
    // The tax id is sent as bare digits, while the phone is sent with its mask.
    EXPECT_EQ(body["federal_tax_id"], "12345678909");
    EXPECT_EQ(body["phones"][0]["number"], "(11) 91234-5678");
    // Numeric fields left blank are sent as 0 rather than left out.
    for (const char* key : {"city_id", "state_id", "address_number", "channel_id"})
        EXPECT_EQ(body[key], 0) << key;
    // Text fields left blank are sent as empty strings.
    for (const char* key : {"zip", "address", "neighborhood", "complement", "birthdate"})
        EXPECT_EQ(body[key], "") << key;

    // Reading the customer back from the sandbox proves it was stored, not just that a request
    // went out.
    const auto found = find("Cliente Novo Silva");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].federalTaxId, "12345678909");
    EXPECT_EQ(found[0].email, "cliente.novo@exemplo.com.br");
}

TEST_F(CustomerForm, CreatesACompanyWithItsCnpjAndTheAddressOfItsPostalCode) {
    auto* form = openForm();
    QTest::keyClicks(form->taxIdField(), "529");
    // Choosing the type already selected leaves the partly typed tax id untouched; only a real
    // change of type resets it.
    choose(form->personTypeField(), "Pessoa Física"); // the same type again: nothing changes
    EXPECT_EQ(form->taxIdField()->text(), "529");
    choose(form->personTypeField(), "Pessoa Jurídica");
    // The tax id is emptied and becomes a CNPJ; the birth date goes; the name is the trade name.
    EXPECT_EQ(form->taxIdField()->text(), "");
    EXPECT_EQ(form->captionText(CustomerField::TaxId), "CNPJ");
    EXPECT_EQ(form->captionText(CustomerField::Name), "Nome Fantasia");
    EXPECT_TRUE(form->birthdateField()->isHidden() || !form->birthdateField()->isVisible());
    fillRequired(form, "Studio Augusta Ltda", "11444777000161");
    EXPECT_EQ(form->taxIdField()->text(), "11.444.777/0001-61");

    // The postal service spells this city without its accent; the form still picks São Paulo.
    QTest::keyClicks(form->postalCodeField(), "01305000");
    EXPECT_EQ(form->postalCodeField()->text(), "01305-000");
    QTest::keyClick(form->postalCodeField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return form->cityField()->currentText() == "São Paulo"; }));
    EXPECT_EQ(form->streetField()->text(), "Rua Augusta");
    EXPECT_EQ(form->districtField()->text(), "Consolação");
    EXPECT_EQ(form->stateField()->currentText(), "São Paulo");
    EXPECT_EQ(form->countryField()->currentText(), "Brasil");
    QTest::keyClicks(form->numberField(), "250");
    choose(form->channelField(), "Instagram");

    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(savedAndClosed(form));
    const Json body = lastBody(pdv::core::HttpMethod::Post, "/private/v1/contacts");
    EXPECT_EQ(body["contributor_type"], "COMPANY");
    EXPECT_EQ(body["federal_tax_id"], "11444777000161");
    // The postal code goes out without its hyphen, and the house number as an integer: "250" is
    // sent as 250.
    EXPECT_EQ(body["zip"], "01305000");
    EXPECT_EQ(body["address_number"], 250);
    const auto found = find("11444777000161");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].shortName, "Studio Augusta Ltda");
    EXPECT_EQ(found[0].stateId, 25);
    EXPECT_EQ(found[0].cityId, 2501);
    EXPECT_EQ(found[0].address, "Rua Augusta");
    EXPECT_NE(found[0].channelId.value_or(0), 0);
}

TEST_F(CustomerForm, EditsACustomerShownInDisplayForm) {
    // Exactly one sandbox customer matches the search; its stored values become the baseline for
    // the edit.
    const auto customers = find("Mariana");
    ASSERT_EQ(customers.size(), 1u);
    auto* form = openForm(customers[0]);
    EXPECT_EQ(form->title(), "EDITAR CLIENTE");
    EXPECT_EQ(form->taxIdField()->text(), "529.982.247-25");
    EXPECT_EQ(form->postalCodeField()->text(), "01310-100");
    EXPECT_EQ(form->birthdateField()->text(), "12/04/1990");
    EXPECT_EQ(form->numberField()->text(), "1000");
    EXPECT_EQ(form->stateField()->currentText(), "São Paulo");
    // The city is awaited apart from the state, since its list arrives after the state is set.
    ASSERT_TRUE(waitFor([&] { return form->cityField()->currentText() == "São Paulo"; }));
    EXPECT_NE(form->channelField()->currentIndex(), -1);

    // selectAll makes the typed digits replace the old phone instead of adding to it.
    form->phoneField()->selectAll();
    QTest::keyClicks(form->phoneField(), "11955554444");
    EXPECT_EQ(form->phoneField()->text(), "(11) 95555-4444");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(savedAndClosed(form));
    // An edit goes as a single PUT to the customer's own path, never as a POST.
    EXPECT_EQ(sent(pdv::core::HttpMethod::Put, "/private/v1/contacts/101"), 1u);

    const auto after = find("Mariana");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].phone, "(11) 95555-4444");
    // Everything else is as it was.
    auto expected = customers[0];
    expected.phone = "(11) 95555-4444";
    // Whole-record equality shows the edit changed the phone and nothing else.
    EXPECT_EQ(after[0], expected);
}

TEST_F(CustomerForm, ARepeatedCpfIsRefusedOnceAndTheFormKeepsEveryValue) {
    auto* form = openForm();
    // The CPF already belongs to a sandbox customer, so the backend refuses the create.
    fillRequired(form, "Outra Mariana", "52998224725"); // Mariana Albuquerque's CPF
    QTest::keyClicks(form->birthdateField(), "01021992");
    QTest::keyClicks(form->complementField(), "Casa 2");
    // A snapshot of every field, compared after the refusal to show nothing was cleared.
    const auto typed = form->values();

    const auto before = sent(pdv::core::HttpMethod::Post, "/private/v1/contacts");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(form->isSending());
    EXPECT_FALSE(form->sendButton()->isEnabled());
    // A direct send() and Ctrl+Return while the first request is out must not start another; the
    // count below allows one POST only.
    form->send(); // a second press while the first is out
    QTest::keyClick(form->nameField(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return errorDialog() != nullptr; }));
    EXPECT_EQ(sent(pdv::core::HttpMethod::Post, "/private/v1/contacts"), before + 1);

    EXPECT_EQ(errorDialog()->title(), "Erro");
    // The message joins a general line and the backend's reason with a newline.
    EXPECT_EQ(errorDialog()->text(),
              "Não foi possível realizar o cadastro!\nCPF/CNPJ já cadastrado");
    EXPECT_FALSE(form->isFinished());
    EXPECT_FALSE(form->isSending());
    EXPECT_EQ(form->values(), typed);

    // The operator closes the message, corrects the CPF and sends again.
    QTest::mouseClick(errorDialog()->button(), Qt::LeftButton);
    // Closing the message returns the form to the top, which must happen before typing into it
    // again.
    ASSERT_TRUE(waitFor([&] { return harness.navigator().topDialog() == form; }));
    form->taxIdField()->selectAll();
    QTest::keyClicks(form->taxIdField(), "98765432100");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(savedAndClosed(form));
    ASSERT_EQ(find("98765432100").size(), 1u);
    // The birth date typed as day, month, year ("01021992", shown "01/02/1992") is stored as
    // "1992-02-01".
    EXPECT_EQ(find("98765432100")[0].birthdate, "1992-02-01");
}

TEST_F(CustomerForm, SaysWhichFieldCannotBeSentAndSendsNothing) {
    auto* form = openForm();
    const auto before = harness.http.requests.size();
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    for (auto field :
         {CustomerField::Name, CustomerField::TaxId, CustomerField::Email, CustomerField::Phone})
        EXPECT_EQ(form->problemText(field), "Digite algo");
    // Number is optional, so an empty value raises no problem.
    EXPECT_EQ(form->problemText(CustomerField::Number), "");

    fillRequired(form, "Cliente Numero", "11122233396");
    // "12A" has a letter for the number, and "31022000" is 31/02/2000, a day that does not exist.
    QTest::keyClicks(form->numberField(), "12A");
    QTest::keyClicks(form->birthdateField(), "31022000");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    EXPECT_EQ(form->problemText(CustomerField::Name), "");
    EXPECT_EQ(form->problemText(CustomerField::Number), "Digite apenas números");
    EXPECT_EQ(form->problemText(CustomerField::Birthdate), "Data inválida");
    EXPECT_EQ(harness.window().focusWidget(), form->birthdateField()); // the first wrong field
    // The short wait gives any stray asynchronous request time to be recorded before the count is
    // compared.
    QTest::qWait(50);
    EXPECT_EQ(harness.http.requests.size(), before);
    EXPECT_FALSE(form->isFinished());
}

TEST_F(CustomerForm, ATaxIdWithWrongCheckDigitsIsRefusedAndKeptAsTyped) {
    auto* form = openForm();
    const auto before = harness.http.requests.size();
    // Eleven digits whose last two do not match the CPF check digits; the field keeps them as
    // typed, masked.
    fillRequired(form, "Cliente Digitos", "12345678900");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    EXPECT_EQ(form->problemText(CustomerField::TaxId), "CPF inválido");
    EXPECT_EQ(form->problemText(CustomerField::Name), "");
    EXPECT_EQ(form->taxIdField()->text(), "123.456.789-00");
    EXPECT_EQ(harness.window().focusWidget(), form->taxIdField());

    // A company's number is checked as a CNPJ.
    choose(form->personTypeField(), "Pessoa Jurídica");
    QTest::keyClicks(form->taxIdField(), "11222333000180");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    EXPECT_EQ(form->problemText(CustomerField::TaxId), "CNPJ inválido");
    EXPECT_EQ(form->taxIdField()->text(), "11.222.333/0001-80");
    QTest::qWait(50);
    EXPECT_EQ(harness.http.requests.size(), before) << "nothing was sent";

    // A CNPJ with valid check digits passes, and the same form then saves.
    form->taxIdField()->selectAll();
    QTest::keyClicks(form->taxIdField(), "11444777000161");
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(savedAndClosed(form));
    EXPECT_EQ(find("11444777000161").size(), 1u);
}

TEST_F(CustomerForm, AnUnknownPostalCodeSaysSoAndChangesNothing) {
    auto* form = openForm();
    // The street is filled first to show that a failed lookup leaves typed values alone.
    form->streetField()->setText(QStringLiteral("Rua Já Digitada"));
    QTest::keyClicks(form->postalCodeField(), "99999999");
    // The lookup button and Return in the field both start the same lookup.
    QTest::mouseClick(form->postalCodeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return errorDialog() != nullptr; }));
    EXPECT_EQ(errorDialog()->title(), "Erro");
    EXPECT_EQ(errorDialog()->text(), "CEP não encontrado!");
    EXPECT_EQ(form->streetField()->text(), "Rua Já Digitada");
    EXPECT_EQ(form->stateField()->currentIndex(), -1);
    EXPECT_EQ(form->countryField()->currentIndex(), -1);

    // A service that does not answer is said too, instead of a button that does nothing.
    QTest::mouseClick(errorDialog()->button(), Qt::LeftButton);
    // The sandbox fails only the next request to this path, which carries the code in its masked
    // form.
    harness.sandbox.failNext("GET", "/ws/99999-999/json/", 503);
    QTest::keyClick(form->postalCodeField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return errorDialog() != nullptr; }));
    EXPECT_EQ(errorDialog()->text(), "Erro ao buscar CEP");
}

TEST_F(CustomerForm, AListThatDidNotLoadSaysSoAndLoadsAgainOnRequest) {
    // Only the first state-list request fails; the retry below gets the real answer.
    harness.sandbox.failNext("GET", "/private/v1/states/list", 500);
    auto* form = new CustomerFormDialog(harness.context());
    harness.navigator().push(form);
    ASSERT_TRUE(waitFor([&] { return !form->problemText(CustomerField::State).isEmpty(); }));
    EXPECT_EQ(form->stateField()->count(), 0);
    // The problem labels share the object name "fieldProblem"; the state's label is the one
    // carrying a "Tentar novamente" link.
    const auto labels = form->findChildren<QLabel*>(QStringLiteral("fieldProblem"));
    QLabel* stateProblem = nullptr;
    for (auto* candidate : labels)
        if (candidate->text().contains("Tentar novamente"))
            stateProblem = candidate;
    ASSERT_NE(stateProblem, nullptr);
    // Emitting linkActivated stands in for the operator clicking the link, which requests the
    // state list again.
    emit stateProblem->linkActivated("retry");
    // Once the list reloads with all 27 entries, the state's problem text is cleared.
    ASSERT_TRUE(waitFor([&] { return form->stateField()->count() == 27; }));
    EXPECT_EQ(form->problemText(CustomerField::State), "");
}
