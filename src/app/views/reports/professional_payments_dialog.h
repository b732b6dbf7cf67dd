#pragma once

#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"
#include "core/json.h"
#include "core/models/lookup_records.h"
#include "core/reports/professional_report.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;

namespace reports {

// "Métodos de Pagamentos" of one professional: the amount taken by each company payment method,
// read from the row's payments list (its first element, the row's total, is not shown; each
// other element's "total" is the amount). The payment methods are loaded when the dialog opens
// (loading look, failure with "Tentar novamente"); an empty list shows an empty table. "Fechar"
// (or Escape) closes it.
class ProfessionalPaymentsDialog : public Dialog {
    Q_OBJECT
public:
    ProfessionalPaymentsDialog(AppContext& context, core::Json payments,
                               const QString& professionalName, QWidget* parent = nullptr);

    QString title() const;
    RecordTableModel<core::PaymentMethodLine>* model() const { return model_; }
    LoadPanel* panel() const { return panel_; }
    QPushButton* closeButton() const { return close_; }
    const std::vector<core::PaymentMethod>& paymentMethods() const { return paymentMethods_; }

    void load();

private:
    AppContext& context_;
    core::Json payments_;
    std::vector<core::PaymentMethod> paymentMethods_;
    LoadedList* loader_ = nullptr;
    QLabel* title_;
    RecordTableModel<core::PaymentMethodLine>* model_;
    QTableView* view_;
    LoadPanel* panel_;
    QPushButton* close_;
};

} // namespace reports
} // namespace pdv::app
