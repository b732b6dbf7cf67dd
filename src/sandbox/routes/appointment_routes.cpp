#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

void addAppointmentRoutes(Router&) {}

} // namespace pdv::sandbox
