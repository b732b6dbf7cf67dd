/*
 * Issues the stock calls of ApiService: listing materials, creating a material and posting a stock
 * adjustment. Each method builds a JSON body and target, then hands them to fetch, which turns the
 * answer into a value, or to confirm, which reports only success. Results reach the caller through
 * the given callback.
 */
#include "core/api/api_service.h"

namespace pdv::core {

void ApiService::materials(ApiCallback<std::vector<Material>> done) const {
    // The list is read from the body's "materials" value after the body is decoded by its declared
    // charset (form D).
    fetch(
        {.target = "/materials"}, BodyForm::D,
        [](const Json& body) { return materialsFromJsonArray(valueUnder(body, "materials")); },
        std::move(done));
}

void ApiService::createMaterial(std::string name, std::int64_t initialQuantity,
                                std::int64_t minimumQuantity, ApiCallback<bool> done) const {
    Json material = Json::object();
    material["name"] = std::move(name);
    material["initial_quantity"] = initialQuantity;
    material["minimum_quantity"] = minimumQuantity;
    Json body = Json::object();
    body["material"] = std::move(material);
    confirm({.method = HttpMethod::Post, .target = "/materials", .body = std::move(body)},
            std::move(done));
}

void ApiService::adjustStock(std::int64_t id, std::string reason, std::string operatorName,
                             std::int64_t quantity, ApiCallback<bool> done) const {
    // The id goes both into the path and into the body.
    Json body = Json::object();
    body["id"] = id;
    body["reason"] = std::move(reason);
    body["operator"] = std::move(operatorName);
    body["quantity"] = quantity;
    body["status"] = "DONE";
    // Here, only status 201 counts as success.
    confirm({.method = HttpMethod::Post,
             .target = "/private/v1/adjusts/" + std::to_string(id),
             .body = std::move(body),
             .success = 201},
            std::move(done));
}

} // namespace pdv::core
