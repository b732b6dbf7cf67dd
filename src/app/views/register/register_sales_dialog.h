#pragma once

#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"
#include "core/models/sale.h"

#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class CancelSaleDialog;
class LoadPanel;
class RequestGate;
class RowButtons;

// "VENDAS DO CAIXA ATUAL": the sales of the open register, with "#", "Data", "Horário", the status
// badge, "Cliente", "Profissional/Vendedor", "Desconto", "Total" and the actions: cancel (red
// close icon, Delete; not for a cancelled sale), details (magnifier, Enter) and e-mail (F7; only
// for a sale with an authorised fiscal document). Given a register id it loads the sales itself
// (loading look; a failure shown with "Tentar novamente"); given the sales it shows them.
class RegisterSalesDialog : public Dialog {
    Q_OBJECT
public:
    RegisterSalesDialog(AppContext& context, std::vector<core::Sale> sales,
                        QWidget* parent = nullptr);
    RegisterSalesDialog(AppContext& context, std::int64_t cashierId, QWidget* parent = nullptr);

    using Model = RecordTableModel<core::Sale>;
    static std::vector<RecordColumn<core::Sale>> columns();
    static constexpr int statusColumn = 3;
    static constexpr int actionsColumn = 8;
    enum Action { CancelAction = 0, DetailsAction = 1, EmailAction = 2 };

    Model* model() const { return model_; }
    QTableView* table() const { return table_; }
    LoadPanel* panel() const { return panel_; }
    QPushButton* closeButton() const { return close_; }
    RowButtons* actions() const { return actions_; }

    // The row's action, as its icon does; false when the row does not offer it.
    bool trigger(int row, Action action);

public slots:
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RegisterSalesDialog(AppContext& context, QWidget* parent);
    void askCancel(int row);

    AppContext& context_;
    std::optional<std::int64_t> cashierId_;
    RequestGate* gate_;
    Model* model_;
    QTableView* table_;
    LoadPanel* panel_;
    RowButtons* actions_;
    QPushButton* close_;
};

} // namespace pdv::app
