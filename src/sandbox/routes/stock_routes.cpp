#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addStockRoutes(Router&) {}

} // namespace pdv::sandbox
