#pragma once

#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"
#include "core/models/register_entry.h"

#include <cstdint>

class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;

// "LANÇAMENTOS DO CAIXA ATUAL": the open register's entries, loaded when it opens (loading look;
// a failure shown with "Tentar novamente", never an empty list), with "Lançar Despesa" (F2),
// "Realizar Sangria" (F3), "Realizar Complemento" (F4) and "Fechar" (Escape). The list is
// loaded again after an expense is recorded, so what was just entered shows.
class RegisterEntriesDialog : public Dialog {
    Q_OBJECT
public:
    RegisterEntriesDialog(AppContext& context, std::int64_t cashierId, QWidget* parent = nullptr);

    using Model = RecordTableModel<core::RegisterEntry>;
    static std::vector<RecordColumn<core::RegisterEntry>> columns();

    std::int64_t cashierId() const { return cashierId_; }
    LoadPanel* panel() const { return panel_; }
    Model* model() const { return model_; }
    QTableView* table() const { return table_; }
    QPushButton* expenseButton() const { return expense_; }
    QPushButton* withdrawalButton() const { return withdrawal_; }
    QPushButton* topUpButton() const { return topUp_; }
    QPushButton* closeButton() const { return close_; }

public slots:
    void reload();

signals:
    // An expense, a withdrawal or a top-up was recorded from this list.
    void entryRecorded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openExpense();
    void openMovement(const char* sessionKey, const QString& name);

    AppContext& context_;
    std::int64_t cashierId_;
    LoadedList* loader_ = nullptr;
    Model* model_;
    QTableView* table_;
    LoadPanel* panel_;
    QPushButton* expense_;
    QPushButton* withdrawal_;
    QPushButton* topUp_;
    QPushButton* close_;
};

} // namespace pdv::app
