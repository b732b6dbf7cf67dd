#pragma once

#include "core/models/product.h"

#include <QWidget>
#include <vector>

class QLineEdit;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

namespace inventory {

class ProductsListView;

// "PRODUTOS" (shell position 7): every product with its stock, filtered by name as the operator
// types ("Pesquisar"), each with "AJUSTE". The list loads when the screen opens and again once an
// adjustment was saved; the filter in the search field stays applied to the new list. A failed
// load shows its message with "Tentar novamente" (F5 too) in place of the table.
class Products : public QWidget {
    Q_OBJECT
public:
    explicit Products(AppContext& context, QWidget* parent = nullptr);

    // `_fetchProducts`: loads the whole list (latest request wins).
    void _fetchProducts();
    // `_filterProducts`: shows the products whose name holds `text`.
    void _filterProducts(const QString& text);
    // `_refreshTable`: reloads after an adjustment.
    void _refreshTable();

    const std::vector<core::Product>& allProducts() const { return allProducts_; }
    QLineEdit* searchField() const { return search_; }
    LoadPanel* panel() const { return panel_; }
    ProductsListView* listView() const { return list_; }

private:
    AppContext& context_;
    RequestGate* gate_;
    std::vector<core::Product> allProducts_;
    QLineEdit* search_;
    ProductsListView* list_;
    LoadPanel* panel_;
};

} // namespace inventory
} // namespace pdv::app
