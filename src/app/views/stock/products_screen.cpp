/*
 * Builds the products screen: a search field in the header above a load panel that wraps the paged
 * products list. `reload` fetches the whole list through the stock controller via the
 * `LoadedList`, keeps it in `allProducts_` and runs it through `filterByName`, which hands the
 * matching subset to the list view and returns to the first page. The list view gets `reload` as
 * its callback, so a saved adjustment fetches the list again.
 */
#include "app/views/stock/products_screen.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/loaded_list.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/stock_controller.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/stock/products_list_view.h"
#include "core/log.h"
#include "core/stock/stock_rules.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QTableView>

namespace pdv::app::stock {

// Members are built in declaration order, so `search_` and `list_` exist before `panel_` wraps
// `list_`.
ProductsScreen::ProductsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), controller_(new StockController(context, this)),
      search_(app::searchField(this)),
      list_(new ProductsListView(context, guarded(this, [this] { reload(); }), this)),
      panel_(new LoadPanel(list_, this)) {
    panel_->setEmptyText(QStringLiteral("Nenhum produto encontrado."));
    setObjectName(QStringLiteral("productsScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("PRODUTOS"), {search_}));
    column->addWidget(panel_, 1);

    connect(search_, &QLineEdit::textChanged, this, &ProductsScreen::filterByName);
    // Created once `panel_` exists so it has a panel to drive; the `reload` call at the end needs
    // it.
    loader_ = new LoadedList(panel_, "stock", "products", this);
    bindKeys(this, {
                       {QKeySequence::Find, [this] { search_->setFocus(); }},
                       {QKeySequence(Qt::Key_F5), [this] { reload(); }},
                   });
    // Enter in the search field goes into the table.
    connect(search_, &QLineEdit::returnPressed, list_->table()->view(),
            [view = list_->table()->view()] { view->setFocus(); });
    setFocusProxy(search_);
    reload();
}

void ProductsScreen::reload() {
    loader_->load<std::vector<core::Product>>(
        [controller = controller_](auto answer) { controller->products(std::move(answer)); },
        [this](std::vector<core::Product> products) {
            allProducts_ = std::move(products);
            filterByName(search_->text()); // what the field says stays applied
        });
}

void ProductsScreen::filterByName(const QString& text) {
    list_->setProducts(core::filterByName(allProducts_, text.toStdString()));
    // A narrower result can have fewer pages than the page being shown, so the view goes back to
    // the first one.
    list_->table()->pages()->setPage(0);
}

} // namespace pdv::app::stock
