#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addFiscalRoutes(Router&) {}

} // namespace pdv::sandbox
