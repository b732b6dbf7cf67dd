#pragma once

#include "core/models/product.h"

#include <QWidget>
#include <vector>

class QLineEdit;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;
class StockController;

namespace stock {

class ProductsListView;

// "PRODUTOS" (shell position 7): every product with its stock, filtered by name as the operator
// types ("Pesquisar"), each with "AJUSTE". The list loads when the screen opens and again once an
// adjustment was saved; the filter in the search field stays applied to the new list. A failed
// load shows its message with "Tentar novamente" (F5 too) in place of the table.
class ProductsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductsScreen(AppContext& context, QWidget* parent = nullptr);

    // `reload`: loads the whole list (latest request wins).
    void reload();
    // Shows the products whose name holds `text`.
    void filterByName(const QString& text);

    const std::vector<core::Product>& allProducts() const { return allProducts_; }
    QLineEdit* searchField() const { return search_; }
    LoadPanel* panel() const { return panel_; }
    ProductsListView* listView() const { return list_; }

private:
    AppContext& context_;
    StockController* controller_;
    LoadedList* loader_ = nullptr;
    std::vector<core::Product> allProducts_;
    QLineEdit* search_;
    ProductsListView* list_;
    LoadPanel* panel_;
};

} // namespace stock
} // namespace pdv::app
