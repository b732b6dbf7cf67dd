#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addFinanceRoutes(Router&) {}

} // namespace pdv::sandbox
