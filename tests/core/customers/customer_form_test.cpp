/*
 * customerRequest checks the typed form texts against a given today. It returns either the request
 * fields or the list of FieldProblem entries, and sends nothing when any problem exists. Tax id
 * and postal code go as digits only, the phone goes as typed, and numeric texts are trimmed and
 * parsed as whole non-negative integers, with empty giving 0. The person type decides whether the
 * tax id must be a valid CPF or a valid CNPJ, and a company's birth date is passed through
 * unchecked. formValuesFor goes the other way, turning a stored Customer into masked texts that
 * customerRequest accepts again unchanged.
 */
#include "core/customers/customer_form.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// A fixed today keeps the "after today" checks independent of the clock: 10/03/2026 is accepted
// and 11/03/2026 is not.
const DateTime today{2026, 3, 10};

// The four fields that must be filled; personType is left at its default, which is validated as a
// person whose tax id must be a CPF.
CustomerFormValues required() {
    CustomerFormValues values;
    values.name = "Maria Silva";
    values.taxId = "529.982.247-25";
    values.email = "maria@exemplo.com.br";
    values.phone = "(11) 98765-4321";
    return values;
}

} // namespace

TEST(CustomerForm, OnlyTheFourRequiredFieldsSendZerosAndEmptyTexts) {
    const auto fields = customerRequest(required(), today);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->contributorType, "CONTACT");
    EXPECT_EQ(fields->shortName, "Maria Silva");
    // The tax id loses its punctuation, while the phone keeps its mask.
    EXPECT_EQ(fields->federalTaxId, "52998224725");
    EXPECT_EQ(fields->phone, "(11) 98765-4321"); // as typed, with its mask
    EXPECT_EQ(fields->email, "maria@exemplo.com.br");
    // Empty numeric fields are sent as 0 and empty texts as empty strings, never omitted.
    EXPECT_EQ(fields->cityId, 0);
    EXPECT_EQ(fields->stateId, 0);
    EXPECT_EQ(fields->addressNumber, 0);
    EXPECT_EQ(fields->channelId, 0);
    EXPECT_EQ(fields->zip, "");
    EXPECT_EQ(fields->address, "");
    EXPECT_EQ(fields->neighborhood, "");
    EXPECT_EQ(fields->complement, "");
    EXPECT_EQ(fields->birthdate, "");
}

TEST(CustomerForm, AFullFormSendsDigitsForTaxIdAndPostalCodeAndIdsAsNumbers) {
    CustomerFormValues values = required();
    values.personType = "COMPANY";
    values.taxId = "11.222.333/0001-81";
    values.postalCode = "01310-100";
    values.street = "Avenida Paulista";
    // Surrounding spaces are trimmed before parsing, so " 1000 " gives 1000.
    values.number = " 1000 ";
    values.complement = "Sala 3";
    values.district = "Bela Vista";
    values.city = "2501";
    values.state = "25";
    values.channel = "3";
    values.birthdate = "31/02/2020"; // a company's is sent as it stands
    const auto fields = customerRequest(values, today);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->contributorType, "COMPANY");
    EXPECT_EQ(fields->federalTaxId, "11222333000181");
    EXPECT_EQ(fields->zip, "01310100");
    EXPECT_EQ(fields->addressNumber, 1000);
    EXPECT_EQ(fields->cityId, 2501);
    EXPECT_EQ(fields->stateId, 25);
    EXPECT_EQ(fields->channelId, 3);
    EXPECT_EQ(fields->birthdate, "31/02/2020");
}

// Each case changes one thing on a valid form, and the whole expected problem list must match, in
// order.
TEST(CustomerForm, SaysWhichFieldIsWrongAndSendsNothing) {
    struct Case {
        const char* what;
        void (*change)(CustomerFormValues&);
        std::vector<FieldProblem> problems;
    };
    using F = CustomerField;
    const Case cases[] = {
        {"all empty",
         [](CustomerFormValues& v) { v = CustomerFormValues(); },
         {{F::Name, "Digite algo"},
          {F::TaxId, "Digite algo"},
          {F::Email, "Digite algo"},
          {F::Phone, "Digite algo"}}},
        {"number with letters",
         [](CustomerFormValues& v) { v.number = "12A"; },
         {{F::Number, "Digite apenas números"}}},
        {"negative number",
         [](CustomerFormValues& v) { v.number = "-5"; },
         {{F::Number, "Digite apenas números"}}},
        {"number past 64 bits",
         [](CustomerFormValues& v) { v.number = "99999999999999999999"; },
         {{F::Number, "Digite apenas números"}}},
        {"city, state, channel not whole",
         [](CustomerFormValues& v) {
             // The problems come back as Channel, City, State, not in the order the fields are set
             // here, so the list order is the validator's own. "25.5", "SP" and "1e3" are all
             // refused as ids because only whole numbers are accepted.
             v.city = "25.5";
             v.state = "SP";
             v.channel = "1e3";
         },
         {{F::Channel, "Canal inválido"},
          {F::City, "Cidade inválida"},
          {F::State, "Estado inválido"}}},
        {"birth date not a day",
         [](CustomerFormValues& v) { v.birthdate = "31/02/1990"; },
         {{F::Birthdate, "Data inválida"}}},
        {"birth date cut short",
         [](CustomerFormValues& v) { v.birthdate = "12/04"; },
         {{F::Birthdate, "Data inválida"}}},
        {"birth date after today",
         [](CustomerFormValues& v) { v.birthdate = "11/03/2026"; },
         {{F::Birthdate, "Data inválida"}}},
        {"CPF with wrong check digits",
         [](CustomerFormValues& v) { v.taxId = "123.456.789-00"; },
         {{F::TaxId, "CPF inválido"}}},
        {"CPF of one repeated digit",
         [](CustomerFormValues& v) { v.taxId = "11111111111"; },
         {{F::TaxId, "CPF inválido"}}},
        {"CPF cut short",
         [](CustomerFormValues& v) { v.taxId = "529.982.247"; },
         {{F::TaxId, "CPF inválido"}}},
        {"a person's tax id must be a CPF",
         [](CustomerFormValues& v) { v.taxId = "11.222.333/0001-81"; },
         {{F::TaxId, "CPF inválido"}}},
        {"CNPJ with wrong check digits",
         [](CustomerFormValues& v) {
             v.personType = "COMPANY";
             v.taxId = "11.222.333/0001-80";
         },
         {{F::TaxId, "CNPJ inválido"}}},
        {"a company's tax id must be a CNPJ",
         [](CustomerFormValues& v) {
             v.personType = "COMPANY";
             v.taxId = "52998224725";
         },
         {{F::TaxId, "CNPJ inválido"}}},
    };
    for (const auto& c : cases) {
        CustomerFormValues values = required();
        c.change(values);
        const auto fields = customerRequest(values, today);
        ASSERT_FALSE(fields.has_value()) << c.what;
        EXPECT_EQ(fields.error(), c.problems) << c.what;
    }
    CustomerFormValues born = required();
    born.birthdate = "10/03/2026"; // today is a real birth date
    // A birth date equal to today is accepted; only later days are refused.
    EXPECT_TRUE(customerRequest(born, today).has_value());
}

TEST(CustomerForm, AnExistingCustomerIsShownInDisplayForm) {
    Customer customer;
    customer.id = 101;
    customer.shortName = "Mariana";
    customer.contributorType = "CONTACT";
    customer.federalTaxId = "52998224725";
    customer.channelId = 2;
    customer.email = "m@e.com";
    customer.phone = "(11) 98765-4321";
    customer.zip = "01310100";
    customer.address = "Avenida Paulista";
    customer.birthdate = "1990-04-12";
    customer.addressNumber = "1000";
    customer.complement = "Apto 52";
    customer.neighborhood = "Bela Vista";
    customer.stateId = 25;
    customer.cityId = 2501;
    customer.country = "Brasil";
    // Stored digits come back masked, the ISO birth date becomes day/month/year, and numeric ids
    // become texts.
    const CustomerFormValues values = formValuesFor(customer);
    EXPECT_EQ(values.personType, "CONTACT");
    EXPECT_EQ(values.taxId, "529.982.247-25");
    EXPECT_EQ(values.channel, "2");
    EXPECT_EQ(values.postalCode, "01310-100");
    EXPECT_EQ(values.birthdate, "12/04/1990");
    EXPECT_EQ(values.number, "1000");
    EXPECT_EQ(values.state, "25");
    EXPECT_EQ(values.city, "2501");
    EXPECT_EQ(values.country, "Brasil");

    // A company, a number "0", no channel, no place, a birth date in another form.
    Customer bare;
    bare.shortName = "Beleza Pura";
    bare.contributorType = "COMPANY";
    bare.federalTaxId = "11222333000181";
    // Number "0" shows as empty, a missing channel shows as "0", a birth date that is not ISO is
    // kept as is, and a missing zip shows as empty.
    bare.addressNumber = "0";
    bare.channelId = std::nullopt;
    bare.birthdate = "12/04/1990";
    bare.email = "compras@belezapura.com.br";
    bare.phone = "(19) 3234-5678";
    const CustomerFormValues shown = formValuesFor(bare);
    EXPECT_EQ(shown.taxId, "11.222.333/0001-81");
    EXPECT_EQ(shown.number, "");
    EXPECT_EQ(shown.channel, "0");
    EXPECT_EQ(shown.state, "");
    EXPECT_EQ(shown.city, "");
    EXPECT_EQ(shown.birthdate, "12/04/1990");
    EXPECT_EQ(shown.postalCode, "");
    // Saved again unchanged: the number, channel, state and city go as 0.
    const auto fields = customerRequest(shown, today);
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->addressNumber, 0);
    EXPECT_EQ(fields->channelId, 0);
}
