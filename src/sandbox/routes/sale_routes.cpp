#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addSaleRoutes(Router&) {}

} // namespace pdv::sandbox
