#include "app/application/working_screens.h"

#include "app/views/agenda/schedule_screen.h"
#include "app/views/customers/customers_screen.h"
#include "app/views/home/shell_screens.h"
#include "app/views/register/registers_screen.h"
#include "app/views/reports/finance_entries_screen.h"
#include "app/views/reports/sales_by_professional_screen.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/sales/sales_page.h"
#include "app/views/stock/materials_screen.h"
#include "app/views/stock/products_screen.h"

namespace pdv::app {

void registerWorkingScreens(ShellScreens& screens) {
    // Each area adds its screen here, for example:
    //     screens.add(core::ShellPosition::Clientes,
    //                 [](AppContext& context) { return new CustomersScreen(context); });
    screens.add(
        core::ShellPosition::NovaVenda, [](AppContext& context) { return new SalesPage(context); },
        ShellScreens::Lifetime::WhileShellLives);
    screens.add(core::ShellPosition::Agenda,
                [](AppContext& context) { return new ScheduleScreen(context); });
    screens.add(core::ShellPosition::Caixas,
                [](AppContext& context) { return new RegistersScreen(context); });
    screens.add(core::ShellPosition::Vendas,
                [](AppContext& context) { return new reports::SalesListScreen(context); });
    screens.add(core::ShellPosition::Clientes,
                [](AppContext& context) { return new CustomersScreen(context); });
    screens.add(core::ShellPosition::Lancamentos,
                [](AppContext& context) { return new reports::FinanceEntriesScreen(context); });
    screens.add(core::ShellPosition::Materiais,
                [](AppContext& context) { return new stock::MaterialsScreen(context); });
    screens.add(core::ShellPosition::Produtos,
                [](AppContext& context) { return new stock::ProductsScreen(context); });
    screens.add(core::ShellPosition::PorProfissional, [](AppContext& context) {
        return new reports::SalesByProfessionalScreen(context);
    });
}

} // namespace pdv::app
