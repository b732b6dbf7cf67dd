#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addCatalogueRoutes(Router&) {}

} // namespace pdv::sandbox
