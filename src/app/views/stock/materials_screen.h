#pragma once

#include "core/models/material.h"

#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;
class StockController;

namespace stock {

class MaterialsListView;

// "INSUMOS" (shell position 6, menu "Estoque" / "Materiais"): every material with its stock and
// minimum, filtered by name as the operator types, each with "AJUSTE"; "NOVO INSUMO" (F2) adds one.
// The list loads when the screen opens, after an adjustment or a new material, and when the
// new-material dialog closes; the filter in the search field stays applied. A failed load shows
// its message with "Tentar novamente" (F5 too) in place of the table.
class MaterialsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MaterialsScreen(AppContext& context, QWidget* parent = nullptr);

    void reload();
    void filterByName(const QString& text);
    // Opens "NOVO INSUMO".
    void openNewMaterial();

    const std::vector<core::Material>& allMaterials() const { return allMaterials_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* newButton() const { return newButton_; }
    LoadPanel* panel() const { return panel_; }
    MaterialsListView* listView() const { return list_; }

private:
    AppContext& context_;
    StockController* controller_;
    LoadedList* loader_ = nullptr;
    std::vector<core::Material> allMaterials_;
    QLineEdit* search_;
    QPushButton* newButton_;
    MaterialsListView* list_;
    LoadPanel* panel_;
};

} // namespace stock
} // namespace pdv::app
