// Materials and stock adjustments of products and materials.
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/text_fold.h"
#include "sandbox/time_text.h"

#include <cmath>

namespace pdv::sandbox {

namespace {

using core::Json;

// available is stored as a real and rounded to the nearest integer, for example 2.5 → 3. A NULL
// minimum is sent as 0.
Json materialsJson(Database& db, std::int64_t companyId) {
    auto row = db.prepare("SELECT id, name, available, minimum_quantity FROM items "
                          "WHERE company_id = ? AND type = 'Material' ORDER BY name, id");
    row.bind(1, companyId);
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)},
                            {"name", row.text(1)},
                            {"available", static_cast<std::int64_t>(std::llround(row.real(2)))},
                            {"minimum_quantity", row.isNull(3) ? Json(0) : Json(row.integer(3))}});
    return list;
}

void listMaterials(Call& call) {
    call.json(200, Json{{"materials", materialsJson(call.db(), call.user().companyId)}});
}

// The name and both quantities are required inside the "material" object. A name made only of
// spaces is refused.
void createMaterial(Call& call) {
    Json body = call.body();
    const Json& material = requiredObject(body, "material");
    std::string name = requiredText(material, "name");
    std::int64_t initial = requiredInteger(material, "initial_quantity");
    std::int64_t minimum = requiredInteger(material, "minimum_quantity");
    if (name.find_first_not_of(' ') == std::string::npos)
        throw unprocessable("O nome é obrigatório");
    if (initial < 0 || minimum < 0)
        throw unprocessable("Quantidades não podem ser negativas");
    // Every material name of the unit is compared through foldText, so names that fold alike are
    // duplicates. Products are not compared, so a product may share the name.
    auto same =
        call.db().prepare("SELECT name FROM items WHERE company_id = ? AND type = 'Material'");
    same.bind(1, call.user().companyId);
    while (same.step())
        if (foldText(same.text(0)) == foldText(name))
            throw unprocessable("Já existe um insumo com este nome");
    // The initial quantity is stored as a real, to match the items' available column.
    call.db().run("INSERT INTO items (company_id, type, name, available, minimum_quantity) "
                  "VALUES (?, 'Material', ?, ?, ?)",
                  {call.user().companyId, name, static_cast<double>(initial), minimum});
    std::int64_t id = call.db().lastInsertId();
    // The reply is 200, and the material is rebuilt from the posted values rather than read back.
    call.json(200, Json{{"material", Json{{"id", id},
                                          {"name", name},
                                          {"available", initial},
                                          {"minimum_quantity", minimum}}}});
}

// "operator" is "true" for an entry into stock and "false" for an exit; exits cannot take more
// than there is.
void adjust(Call& call) {
    std::int64_t id = call.pathId();
    Json body = call.body();
    // When the body carries an id, it must match the path id.
    if (auto bodyId = optionalInteger(body, "id"); bodyId && *bodyId != id)
        throw unprocessable("O id do corpo difere do endereço");
    std::string reason = requiredText(body, "reason");
    std::string direction = requiredText(body, "operator");
    std::int64_t quantity = requiredInteger(body, "quantity");
    // Only spaces count as blank here, so a reason made only of tabs passes.
    if (reason.find_first_not_of(' ') == std::string::npos)
        throw unprocessable("Informe o motivo");
    if (direction != "true" && direction != "false")
        throw unprocessable("Operação inválida");
    // The quantity is an integer and must be at least 1.
    if (quantity <= 0)
        throw unprocessable("Quantidade inválida");
    // Only products and materials of the caller's unit can be adjusted; other types are not found.
    // A NULL available counts as 0.
    auto item = call.db().prepare("SELECT available FROM items WHERE id = ? AND company_id = ? "
                                  "AND type IN ('Product', 'Material')");
    item.bind(1, id).bind(2, call.user().companyId);
    if (!item.step())
        throw notFound("Item não encontrado");
    double available = item.isNull(0) ? 0 : item.real(0);
    bool entry = direction == "true";
    // The 1e-9 slack lets an exit take exactly what a real-valued stock holds. For example, with 5
    // available an exit of 5 passes and an exit of 6 is refused.
    if (!entry && quantity > available + 1e-9)
        throw unprocessable("Quantidade maior que o estoque disponível");
    // For example, 3 available plus an entry of 4 gives 7, and minus an exit of 2 gives 1.
    double after = available + (entry ? quantity : -quantity);
    call.db().run("UPDATE items SET available = ? WHERE id = ?", {after, id});
    // entry is stored as 1 or 0. lastInsertId is read after this INSERT, so the reply's id is the
    // adjustment's, not the item's.
    call.db().run("INSERT INTO adjustments (item_id, reason, entry, quantity, status, "
                  "created_by_id, created_at) VALUES (?, ?, ?, ?, 'DONE', ?, ?)",
                  {id, reason, std::int64_t{entry ? 1 : 0}, quantity, call.user().userId, nowMs()});
    call.json(
        201, Json{{"content",
                   Json{{"id", call.db().lastInsertId()}, {"item_id", id}, {"available", after}}}});
}

} // namespace

void addStockRoutes(Router& router) {
    router.get("/materials", Access::Signed, listMaterials);
    router.post("/materials", Access::Signed, createMaterial);
    router.post(R"(/private/v1/adjusts/(\d+))", Access::Signed, adjust);
}

} // namespace pdv::sandbox
