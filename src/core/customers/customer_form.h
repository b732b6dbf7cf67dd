#pragma once

#include "core/api/api_service.h"
#include "core/models/customer.h"
#include "core/text/date_time.h"

#include <expected>
#include <string>
#include <vector>

namespace pdv::core {

// The fields of the customer form.
enum class CustomerField {
    PersonType,
    Name,
    Channel,
    TaxId,
    Birthdate,
    Email,
    Phone,
    PostalCode,
    Street,
    Number,
    Complement,
    District,
    City,
    State,
    Country,
};

// What the customer form holds: one text per field, as shown (masks included). The drop-downs hold
// their value: the person type, and the channel, city and state ids written as text.
struct CustomerFormValues {
    std::string personType = std::string("CONTACT");
    std::string name;
    std::string channel;
    std::string taxId;
    std::string birthdate; // "dd/MM/yyyy" as typed
    std::string email;
    std::string phone;
    std::string postalCode;
    std::string street;
    std::string number;
    std::string complement;
    std::string district;
    std::string city;
    std::string state;
    std::string country;

    bool operator==(const CustomerFormValues&) const = default;
};

// The form of an existing customer, in display form: the tax id through its mask (CPF for 11
// digits, CNPJ otherwise), the postal code of 8 characters through its mask, an ISO birth date as
// "dd/MM/yyyy" (a stored birth date in another form is shown as it came, and saving then asks for a
// real date), a number of "0" left empty, the channel "0" when the customer has none, state and
// city empty when absent.
CustomerFormValues formValuesFor(const Customer& customer);

// Why a field cannot be sent, shown under it.
struct FieldProblem {
    CustomerField field;
    std::string message;

    bool operator==(const FieldProblem&) const = default;
};

// The messages the form shows under a field.
namespace field_messages {
inline constexpr const char* required = "Digite algo";
inline constexpr const char* number = "Digite apenas números";
inline constexpr const char* city = "Cidade inválida";
inline constexpr const char* state = "Estado inválido";
inline constexpr const char* channel = "Canal inválido";
inline constexpr const char* date = "Data inválida";
inline constexpr const char* cpf = "CPF inválido";
inline constexpr const char* cnpj = "CNPJ inválido";
} // namespace field_messages

// The values sent for the form, or what is wrong with it, field by field in the form's order:
// - name, tax id, e-mail and phone must not be empty ("Digite algo");
// - a person's tax id ("CONTACT") must be a CPF, a company's a CNPJ, with right check digits and
//   not all digits the same, masked or bare ("CPF inválido", "CNPJ inválido");
// - number, city, state and channel must each be empty (sent as 0) or a whole number of digits
//   (spaces around it allowed) that fits 64 bits; anything else is refused, naming the field;
// - a person's birth date ("CONTACT"), when given, must be a real day "dd/MM/yyyy" not after
//   `today` ("Data inválida").
// The tax id and the postal code are sent as digits only; the phone and the birth date as typed.
std::expected<ApiService::CustomerFields, std::vector<FieldProblem>>
customerRequest(const CustomerFormValues& values, const DateTime& today);

} // namespace pdv::core
