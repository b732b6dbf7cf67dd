#pragma once

#include "core/models/mymaterial.h"

#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

namespace materials {

class MymaterialsListView;

// "INSUMOS" (shell position 6, menu "Estoque" / "Materiais"): every material with its stock and
// minimum, filtered by name as the operator types, each with "AJUSTE"; "NOVO INSUMO" (F2) adds one.
// The list loads when the screen opens, after an adjustment or a new material, and when the
// new-material dialog closes; the filter in the search field stays applied. A failed load shows
// its message with "Tentar novamente" (F5 too) in place of the table.
class Mymaterials : public QWidget {
    Q_OBJECT
public:
    explicit Mymaterials(AppContext& context, QWidget* parent = nullptr);

    void _fetchProducts();
    void _filterProducts(const QString& text);
    void _refreshTable();
    // Opens "NOVO INSUMO".
    void openNewMaterial();

    const std::vector<core::Mymaterial>& allMaterials() const { return allMaterials_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* newButton() const { return newButton_; }
    LoadPanel* panel() const { return panel_; }
    MymaterialsListView* listView() const { return list_; }

private:
    AppContext& context_;
    RequestGate* gate_;
    std::vector<core::Mymaterial> allMaterials_;
    QLineEdit* search_;
    QPushButton* newButton_;
    MymaterialsListView* list_;
    LoadPanel* panel_;
};

} // namespace materials
} // namespace pdv::app
