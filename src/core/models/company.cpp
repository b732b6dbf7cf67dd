/*
 * Converts a backend company object into a Company through FieldReader on `Json`, one field at a
 * time. A value of a type the field does not accept throws ConversionError and fails the whole
 * record. companiesFromJsonArray applies the same conversion to each entry of a list.
 */
#include "core/models/company.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

Company Company::fromJson(const Json& json) {
    FieldReader r(json, "Company");
    Company c;
    c.id = r.intOrNull("id");
    c.envId = r.intOrNull("env_id");
    c.cscId = r.intOrNull("csc_id");
    c.name = r.textOrNull("name");
    c.satSignAc = r.textOrNull("sat_sign_ac");
    c.federalTaxId = r.textOrNull("federal_tax_id");
    c.stateTaxId = r.textOrNull("state_tax_id");
    c.printerModel = r.textOrNull("printer_model");
    c.cscToken = r.textOrNull("csc_token");
    c.satActivationCode = r.textOrNull("sat_activation_code");
    c.satModel = r.textOrNull("sat_model");
    c.primaryColor = r.textOrNull("primary_color");
    c.logoUrl = r.textOrNull("logo_url");
    c.phoneNumber = r.textOrNull("phone_number");
    c.address = r.textOrNull("address");
    c.neighborhood = r.textOrNull("neighborhood");
    c.number = r.textOrNull("number");
    c.state = r.textOrNull("state");
    c.city = r.textOrNull("city");
    c.nfeActivated = r.boolOrNull("nfe_activated");
    c.autoIssue = r.boolOrNull("auto_issue");
    c.isUsingSat = r.boolOrNull("is_using_sat");
    // A full_address that is neither text nor null still fails the whole record, even though
    // Company has no field to hold it.
    r.textOrNull("full_address"); // checked, not kept
    return c;
}

std::vector<Company> companiesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Company>(list, "Company");
}

} // namespace pdv::core
