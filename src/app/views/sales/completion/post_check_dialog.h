#pragma once

#include "app/navigation/dialog.h"
#include "core/models/sale.h"
#include "core/sale/sale_draft.h"

class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;
template <class Record> class RecordTableModel;

// "Venda não confirmada": the connection dropped after a sale was sent, so it may or may not be
// stored. Lists the register's sales (newest first), marking those that look like the cart, and
// lets the operator decide: "É esta venda" (the sale goes on to its post-sale dialog), "Não está
// na lista" (finishing again is safe) or "Fechar" (decide later; the same cart is still not
// posted again). "Atualizar" reads the list again (a server may still be storing the sale). The
// program never decides on a guess.
class PostCheckDialog : public Dialog {
    Q_OBJECT
public:
    PostCheckDialog(AppContext& context, core::SaleDraft draft, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    LoadPanel* panel() const { return panel_; }
    QPushButton* foundButton() const { return found_; }
    QPushButton* notThereButton() const { return notThere_; }
    QPushButton* refreshButton() const { return refresh_; }
    // The row of the first sale that looks like the cart, or -1.
    int matchingRow() const;

signals:
    void saleFound(qint64 saleId);
    void saleNotThere();

private:
    void load();
    void updateButtons();

    AppContext& context_;
    core::SaleDraft draft_;
    RequestGate* gate_;
    RecordTableModel<core::Sale>* model_;
    QTableView* table_;
    LoadPanel* panel_;
    QPushButton* found_;
    QPushButton* notThere_;
    QPushButton* refresh_;
};

} // namespace pdv::app
