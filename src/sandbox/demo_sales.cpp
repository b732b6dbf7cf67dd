#include "sandbox/demo_seed.h"

namespace pdv::sandbox {

void seedDemoSales(Database&, std::int64_t, std::int64_t) {}

} // namespace pdv::sandbox
