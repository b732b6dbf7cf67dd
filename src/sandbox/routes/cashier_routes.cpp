#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addCashierRoutes(Router&) {}

} // namespace pdv::sandbox
