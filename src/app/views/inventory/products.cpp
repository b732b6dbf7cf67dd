/*
 * Fetches all products once and filters them locally by name as the user types. The list sits in a
 * LoadPanel, whose retry, F5 and the list's own refresh callback all refetch. Answers go through
 * gate_, so only the latest fetch is applied. Enter in the search field moves focus to the table.
 */
#include "app/views/inventory/products.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/inventory/products_list_view.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/stock/stock_rules.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QTableView>

namespace pdv::app::inventory {

Products::Products(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      search_(app::searchField(this)),
      list_(new ProductsListView(context, guarded(this, [this] { _refreshTable(); }), this)),
      panel_(new LoadPanel(list_, this)) {
    setObjectName(QStringLiteral("productsScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("PRODUTOS"), {search_}));
    column->addWidget(panel_, 1);

    connect(search_, &QLineEdit::textChanged, this, &Products::_filterProducts);
    connect(panel_, &LoadPanel::retryRequested, this, &Products::_fetchProducts);
    addShortcuts(this, {
                           {QKeySequence::Find, [this] { search_->setFocus(); }},
                           {QKeySequence(Qt::Key_F5), [this] { _fetchProducts(); }},
                       });
    // Enter in the search field goes into the table.
    connect(search_, &QLineEdit::returnPressed, list_->table()->view(),
            [view = list_->table()->view()] { view->setFocus(); });
    setFocusProxy(search_);
    _fetchProducts();
}

void Products::_fetchProducts() {
    panel_->showLoading();
    context_.api.getProducts(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Product>> result) {
            if (!result) {
                core::logLine("stock", "products failed: " + result.error().describe());
                // allProducts_ keeps what the last successful fetch returned.
                panel_->showFailure();
                return;
            }
            allProducts_ = std::move(*result);
            // Reapplying the field's text keeps a filter typed during loading in effect.
            _filterProducts(search_->text()); // what the field says stays applied
            panel_->showContent();
        }));
}

void Products::_filterProducts(const QString& text) {
    // Filtering always starts from the full fetched list, so deleting text brings products back
    // without a new request.
    list_->setProducts(core::filterByName(allProducts_, text.toStdString()));
    // Back to page 0 so a shorter list does not leave the pager on a page past its end.
    list_->table()->pages()->setPage(0);
}

void Products::_refreshTable() {
    _fetchProducts();
}

} // namespace pdv::app::inventory
