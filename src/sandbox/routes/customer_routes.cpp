#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addCustomerRoutes(Router&) {}

} // namespace pdv::sandbox
