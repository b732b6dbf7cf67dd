/*
 * Fills the shell's table of working screens. Each call of `add` ties a shell position to a
 * factory that builds that position's screen from the AppContext directly under the parent it is
 * handed. When a factory runs is up to ShellScreens. This function is the one place in this code
 * where positions get their screens.
 */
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
    //     screens.add(core::ShellPosition::Customers, [](AppContext& context, QWidget* parent) {
    //         return new CustomersScreen(context, parent);
    //     });
    screens.add(
        core::ShellPosition::NewSale,
        [](AppContext& context, QWidget* parent) { return new SalesPage(context, parent); },
        ShellScreens::Lifetime::WhileShellLives);
    // Every factory from here on uses `add`'s default lifetime. Only the sale page above asks for
    // WhileShellLives.
    screens.add(core::ShellPosition::Agenda, [](AppContext& context, QWidget* parent) {
        return new ScheduleScreen(context, parent);
    });
    // Each factory returns a new screen on every call and keeps no state of its own.
    screens.add(core::ShellPosition::Registers, [](AppContext& context, QWidget* parent) {
        return new RegistersScreen(context, parent);
    });
    screens.add(core::ShellPosition::Sales, [](AppContext& context, QWidget* parent) {
        return new reports::SalesListScreen(context, parent);
    });
    screens.add(core::ShellPosition::Customers, [](AppContext& context, QWidget* parent) {
        return new CustomersScreen(context, parent);
    });
    screens.add(core::ShellPosition::FinanceEntries, [](AppContext& context, QWidget* parent) {
        return new reports::FinanceEntriesScreen(context, parent);
    });
    screens.add(core::ShellPosition::Materials, [](AppContext& context, QWidget* parent) {
        return new stock::MaterialsScreen(context, parent);
    });
    screens.add(core::ShellPosition::Products, [](AppContext& context, QWidget* parent) {
        return new stock::ProductsScreen(context, parent);
    });
    screens.add(core::ShellPosition::SalesByProfessional, [](AppContext& context, QWidget* parent) {
        return new reports::SalesByProfessionalScreen(context, parent);
    });
}

} // namespace pdv::app
