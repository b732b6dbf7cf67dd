#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/material.h"

#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class RowButtons;

namespace stock {

// `MaterialsListView`: the materials in a scrollable table ("Nome", "Quantidade Disponível",
// "Quantidade Mínima") with an outlined "AJUSTE" on each row that opens the adjustment dialog
// (`StockAdjustmentDialog`) for the material; `refresh` runs once an adjustment was saved. Enter on
// a row adjusts it. A material whose stock is below its minimum has its quantity in red. The
// table's model: a quantity below the minimum is drawn in red.
class MaterialTableModel : public RecordTableModel<core::Material> {
public:
    explicit MaterialTableModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class MaterialsListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int actionColumn = 3;

    MaterialsListView(AppContext& context, std::function<void()> refresh,
                      QWidget* parent = nullptr);

    void setMaterials(std::vector<core::Material> materials);

    MaterialTableModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    QPushButton* adjustButton(int row) const;
    void adjust(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& context_;
    std::function<void()> refresh_;
    MaterialTableModel* model_;
    QTableView* view_;
    RowButtons* buttons_;
};

} // namespace stock
} // namespace pdv::app
