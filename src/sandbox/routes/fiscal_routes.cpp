// Fiscal completion of sales: NFC-e issued here, CF-e data received from the SAT units, and the
// e-mailing of an issued document.
#include "sandbox/fiscal_store.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/tax_ids.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// sale_id is required in the body. issueNfce receives the caller's unit and the current time, and
// its result is answered with 201.
void issue(Call& call) {
    std::int64_t saleId = requiredInteger(call.body(), "sale_id");
    call.json(201, Json{{"content", issueNfce(call.db(), call.user().companyId, saleId, nowMs())}});
}

// The sale id is checked before the address, and the address only needs an '@'. The sale must
// belong to the caller's unit and have authorization_xml. When all checks pass, the reply only
// confirms the address; this handler sends nothing itself.
void email(Call& call) {
    auto saleId = parseInteger(call.query("sale_id"));
    std::string address = call.query("email");
    if (!saleId)
        throw unprocessable("Informe a venda");
    if (address.find('@') == std::string::npos)
        throw unprocessable("E-mail inválido");
    auto row =
        call.db().prepare("SELECT authorization_xml FROM sales WHERE id = ? AND company_id = ?");
    row.bind(1, *saleId).bind(2, call.user().companyId);
    if (!row.step())
        throw notFound("Venda não encontrada");
    if (row.isNull(0))
        throw unprocessable("A venda não tem documento fiscal emitido");
    call.json(200, Json{{"content", Json{{"message", "Documento enviado para " + address}}}});
}

// Absent or null gives no value, and a JSON integer becomes its decimal text, for example 123 →
// "123". Anything else is left to optionalText.
std::optional<std::string> textOrNumber(const Json& body, const std::string& key) {
    if (!body.contains(key) || body[key].is_null())
        return std::nullopt;
    if (body[key].is_number_integer())
        return std::to_string(body[key].get<std::int64_t>());
    return optionalText(body, key);
}

// The SAT unit's client reports what its device issued.
void cfeIssue(Call& call) {
    Json body = call.body();
    std::int64_t saleId = requiredInteger(body, "sale_id");
    std::string key = requiredText(body, "access_key");
    std::string xml = requiredText(body, "authorization_xml");
    // The key must have exactly 44 characters and be left unchanged by digitsOf.
    if (key.size() != 44 || digitsOf(key) != key)
        throw unprocessable("Chave de acesso inválida");
    if (xml.empty())
        throw unprocessable("XML do CF-e ausente");
    std::optional<std::string> emission = optionalText(body, "emission_at");
    // An emission sent as the text "null" or as an empty string is stored as NULL.
    if (emission && (*emission == "null" || emission->empty()))
        emission.reset();
    auto row = call.db().prepare("SELECT status FROM sales WHERE id = ? AND company_id = ?");
    row.bind(1, saleId).bind(2, call.user().companyId);
    if (!row.step())
        throw notFound("Venda não encontrada");
    // Only a cancelled sale is refused. A sale already ISSUED has its fiscal data overwritten by
    // the new report.
    if (row.text(0) == "DELETED")
        throw unprocessable("Venda cancelada");
    auto text = [](const std::optional<std::string>& value) {
        return value ? SqlValue(*value) : SqlValue(nullptr);
    };
    // The invoice number and series may arrive as an integer or as text, and either way they are
    // stored as text.
    call.db().run("UPDATE sales SET status = 'ISSUED', access_key = ?, authorization_xml = ?, "
                  "invoice_number = ?, invoice_serie = ?, emission_at = ? WHERE id = ?",
                  {key, xml, text(textOrNumber(body, "invoice_number")),
                   text(textOrNumber(body, "invoice_serie")), text(emission), saleId});
    call.json(200, Json{{"content", Json{{"result", "success"}, {"sale_id", saleId}}}});
}

} // namespace

void addFiscalRoutes(Router& router) {
    router.post("/private/v1/nfces", Access::Signed, issue, ErrorKey::Message);
    router.get("/private/v1/nfces/print", Access::Signed, email, ErrorKey::Message);
    router.put("/private/v1/pos/cfe_issue", Access::Signed, cfeIssue);
}

} // namespace pdv::sandbox
