/*
 * Lets a sale be cancelled through its access key; a sale without one passes an empty key.
 */
#include "core/models/sale.h"
#include "core/sat/sat_service.h"

namespace pdv::core {

std::expected<SatReply, std::string> SatService::CancelarUltimaVenda(const Sale& sale) {
    return CancelarUltimaVenda(sale.accessKey.value_or(""));
}

} // namespace pdv::core
