/*
 * Declares one registering function per family of paths. Each function adds its handlers to the
 * given router. addAllRoutes calls every family once, in a fixed order, on the same router, so
 * adding a family means declaring it here and adding its call there.
 */
#pragma once

#include "sandbox/router.h"

namespace pdv::sandbox {

// One function per family of paths.
void addAccountRoutes(Router& router);
void addCatalogueRoutes(Router& router);
void addSaleRoutes(Router& router);
void addFiscalRoutes(Router& router);
void addCashierRoutes(Router& router);
void addFinanceRoutes(Router& router);
void addCustomerRoutes(Router& router);
void addAppointmentRoutes(Router& router);
void addStockRoutes(Router& router);
void addPublicRoutes(Router& router);
void addControlRoutes(Router& router);

inline void addAllRoutes(Router& router) {
    addAccountRoutes(router);
    addCatalogueRoutes(router);
    addSaleRoutes(router);
    addFiscalRoutes(router);
    addCashierRoutes(router);
    addFinanceRoutes(router);
    addCustomerRoutes(router);
    addAppointmentRoutes(router);
    addStockRoutes(router);
    addPublicRoutes(router);
    addControlRoutes(router);
}

} // namespace pdv::sandbox
