#pragma once

#include "core/json.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

// One row of the items table as the views need it.
struct CatalogueItem {
    std::int64_t id = 0;
    std::string type; // Product, Service, Combo, Material
    std::string name;
    std::optional<double> price;
    std::optional<double> available;
    std::optional<std::int64_t> minimumQuantity;
    bool weighed = false;
    std::optional<std::string> barcode;
    std::optional<std::string> photo;
    std::string unitId;
    std::optional<std::string> ncm, cfop, csosn, pis, cofins;
    std::int64_t origin = 0;
};

std::vector<CatalogueItem> loadItems(Database& db, std::int64_t companyId);
std::optional<CatalogueItem> loadItem(Database& db, std::int64_t companyId, std::int64_t id);

// The shapes the records read: Item (with a combo's components), Product, Service.
core::Json itemJson(SandboxState& state, const CatalogueItem& item);
core::Json productJson(SandboxState& state, const CatalogueItem& item);
core::Json serviceJson(SandboxState& state, const CatalogueItem& item);

} // namespace pdv::sandbox
