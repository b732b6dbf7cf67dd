/*
 * Wraps ApiService::cancelSale as a callback that does not wait and whose reply handler discards
 * the outcome. api is held by reference.
 */
#include "core/api/api_service.h"
#include "core/sat/sale_cancellation.h"

namespace pdv::core {

std::function<void(const Sale&, const std::string&)> backendCancelThrough(const ApiService& api) {
    return [&api](const Sale& sale, const std::string& reason) {
        api.cancelSale(sale, reason, [](const auto&) {});
    };
}

} // namespace pdv::core
