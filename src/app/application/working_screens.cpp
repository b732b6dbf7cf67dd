#include "app/application/working_screens.h"

#include "app/views/appointments/schedule_screen.h"
#include "app/views/cashier/cashiers.h"
#include "app/views/customer/customer_show.h"
#include "app/views/finances/entry.h"
#include "app/views/home/shell_screens.h"
#include "app/views/inventory/products.h"
#include "app/views/materials/mymaterials.h"
#include "app/views/reports/sales.h"
#include "app/views/sales/sales_page.h"
#include "app/views/sales_list/sales_show.h"

namespace pdv::app {

void registerWorkingScreens(ShellScreens& screens) {
    // Each area adds its screen here, for example:
    //     screens.add(core::ShellPosition::Clientes,
    //                 [](AppContext& context) { return new CustomerShow(context); });
    screens.add(
        core::ShellPosition::NovaVenda,
        [](AppContext& context) { return new SalesPage(context); },
        ShellScreens::Lifetime::WhileShellLives);
    screens.add(core::ShellPosition::Agenda,
                [](AppContext& context) { return new ScheduleScreen(context); });
    screens.add(core::ShellPosition::Caixas,
                [](AppContext& context) { return new Cashiers(context); });
    screens.add(core::ShellPosition::Vendas,
                [](AppContext& context) { return new sales_list::SalesShow(context); });
    screens.add(core::ShellPosition::Clientes,
                [](AppContext& context) { return new CustomerShow(context); });
    screens.add(core::ShellPosition::Lancamentos,
                [](AppContext& context) { return new finances::Entry(context); });
    screens.add(core::ShellPosition::Materiais,
                [](AppContext& context) { return new materials::Mymaterials(context); });
    screens.add(core::ShellPosition::Produtos,
                [](AppContext& context) { return new inventory::Products(context); });
    screens.add(core::ShellPosition::PorProfissional,
                [](AppContext& context) { return new reports::Sales(context); });
}

} // namespace pdv::app
