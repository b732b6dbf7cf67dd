/*
 * Turns a stored customer into the texts of the customer form, and turns the form's texts back
 * into the fields sent to the API. formValuesFor masks the tax id and postal code and blanks
 * values that mean nothing on screen. customerRequest checks every field in the form's order and
 * gathers each problem rather than stopping at the first. It builds the request only when no
 * problem was found.
 */
#include "core/customers/customer_form.h"

#include "core/customers/input_mask.h"
#include "core/text/date_text.h"
#include "core/text/number_text.h"
#include "core/text/tax_id.h"

#include <charconv>
#include <optional>
#include <tuple>

namespace pdv::core {

namespace {

// Empty (or only spaces): 0. Digits with optional spaces around them: their value. Anything else,
// or a value past 64 bits: nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Trims spaces on both sides. In "  42 " the text starts at index 2 and ends at index 3, so 3
    // - 2 + 1 = 2 characters, "42", are kept.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::int64_t value = 0;
    // Only bare digits pass, so a sign, a point or an inner space is refused before from_chars
    // sees the text.
    if (text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A run of digits past the 64-bit range makes from_chars report an error, and that text is
    // refused rather than cut.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string birthdateDisplay(const std::string& stored) {
    if (stored.empty())
        return {};
    if (const auto date = readIso8601(stored))
        return dateText(*date);
    return stored;
}

std::string idText(const std::optional<std::int64_t>& id) {
    return id ? std::to_string(*id) : std::string();
}

// Compares year, month and day only, in that order, so the time of day never makes today's date
// count as after today.
bool isAfter(const DateTime& date, const DateTime& today) {
    return std::tie(date.year, date.month, date.day) > std::tie(today.year, today.month, today.day);
}

} // namespace

CustomerFormValues formValuesFor(const Customer& customer) {
    CustomerFormValues values;
    values.name = customer.shortName.value_or("");
    values.personType = customer.contributorType.value_or("");
    values.taxId = taxIdDisplay(customer.federalTaxId.value_or(""));
    values.channel = std::to_string(customer.channelId.value_or(0));
    values.email = customer.email.value_or("");
    values.phone = customer.phone.value_or("");
    values.postalCode = postalCodeDisplay(customer.zip.value_or(""));
    values.street = customer.address.value_or("");
    values.birthdate = birthdateDisplay(customer.birthdate);
    const std::string number = customer.addressNumber.value_or("");
    // A stored number of "0" stands for no number and is shown as an empty field.
    values.number = number == "0" ? std::string() : number;
    values.complement = customer.complement.value_or("");
    values.district = customer.neighborhood.value_or("");
    values.state = idText(customer.stateId);
    values.city = idText(customer.cityId);
    values.country = customer.country.value_or("");
    return values;
}

std::expected<ApiService::CustomerFields, std::vector<FieldProblem>>
customerRequest(const CustomerFormValues& values, const DateTime& today) {
    std::vector<FieldProblem> problems;
    auto require = [&](CustomerField field, const std::string& text) {
        if (text.empty())
            problems.push_back({field, field_messages::required});
    };
    // Returns 0 for a refused value. That 0 is never sent, because any problem makes the function
    // return the list of problems instead.
    auto whole = [&](CustomerField field, const std::string& text, const char* message) {
        const auto value = wholeNumber(text);
        if (!value)
            problems.push_back({field, message});
        return value.value_or(0);
    };

    require(CustomerField::Name, values.name);
    const std::int64_t channel =
        whole(CustomerField::Channel, values.channel, field_messages::channel);
    require(CustomerField::TaxId, values.taxId);
    // A number with wrong check digits would reach the fiscal documents; only the digits count.
    if (!values.taxId.empty()) {
        // Any person type other than "CONTACT" is checked as a CNPJ.
        const bool person = values.personType == personContact;
        if (person ? !isValidCpf(values.taxId) : !isValidCnpj(values.taxId))
            problems.push_back(
                {CustomerField::TaxId, person ? field_messages::cpf : field_messages::cnpj});
    }
    // The birth date is on screen for a person only; a company's is sent as it stands.
    if (values.personType == personContact && !values.birthdate.empty()) {
        // Read as typed "dd/MM/yyyy". A text that is no real day and a day after `today` both give
        // the same message.
        const auto date = readDateText(values.birthdate);
        if (!date || isAfter(*date, today))
            problems.push_back({CustomerField::Birthdate, field_messages::date});
    }
    require(CustomerField::Email, values.email);
    require(CustomerField::Phone, values.phone);
    const std::int64_t number = whole(CustomerField::Number, values.number, field_messages::number);
    const std::int64_t city = whole(CustomerField::City, values.city, field_messages::city);
    const std::int64_t state = whole(CustomerField::State, values.state, field_messages::state);
    // Every check runs before this point, so the operator sees all faulty fields at once.
    if (!problems.empty())
        return std::unexpected(std::move(problems));

    // The country is not part of the request. The tax id and postal code lose their mask
    // characters here, while the phone keeps its own.
    return ApiService::CustomerFields{
        .contributorType = values.personType,
        .shortName = values.name,
        .federalTaxId = digitsOnly(values.taxId),
        .phone = values.phone,
        .email = values.email,
        .cityId = city,
        .stateId = state,
        .address = values.street,
        .zip = digitsOnly(values.postalCode),
        .neighborhood = values.district,
        .addressNumber = number,
        .complement = values.complement,
        .channelId = channel,
        .birthdate = values.birthdate,
    };
}

} // namespace pdv::core
