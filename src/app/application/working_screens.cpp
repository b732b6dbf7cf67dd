#include "app/application/working_screens.h"

#include "app/views/agenda/schedule_screen.h"
#include "app/views/customers/customers_screen.h"
#include "app/views/register/registers_screen.h"
#include "app/views/reports/finance_entries_screen.h"
#include "app/views/reports/sales_by_professional_screen.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/shell_screens.h"
#include "app/views/stock/materials_screen.h"
#include "app/views/stock/products_screen.h"

namespace pdv::app {

void registerWorkingScreens(ShellScreens& screens) {
    // Each area adds its screen here, for example:
    //     screens.add(core::ShellPosition::Customers,
    //                 [](AppContext& context) { return new CustomersScreen(context); });
    screens.add(
        core::ShellPosition::NewSale, [](AppContext& context) { return new SalesPage(context); },
        ShellScreens::Lifetime::WhileShellLives);
    screens.add(core::ShellPosition::Agenda,
                [](AppContext& context) { return new ScheduleScreen(context); });
    screens.add(core::ShellPosition::Registers,
                [](AppContext& context) { return new RegistersScreen(context); });
    screens.add(core::ShellPosition::Sales,
                [](AppContext& context) { return new reports::SalesListScreen(context); });
    screens.add(core::ShellPosition::Customers,
                [](AppContext& context) { return new CustomersScreen(context); });
    screens.add(core::ShellPosition::FinanceEntries,
                [](AppContext& context) { return new reports::FinanceEntriesScreen(context); });
    screens.add(core::ShellPosition::Materials,
                [](AppContext& context) { return new stock::MaterialsScreen(context); });
    screens.add(core::ShellPosition::Products,
                [](AppContext& context) { return new stock::ProductsScreen(context); });
    screens.add(core::ShellPosition::SalesByProfessional, [](AppContext& context) {
        return new reports::SalesByProfessionalScreen(context);
    });
}

} // namespace pdv::app
