#pragma once

#include "core/models/professional.h"
#include "core/models/sale.h"

#include <QDate>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class DayField;
class RequestGate;
class BarChart;

namespace reports {

class SalesListView;

// "VENDAS" (shell position 1): the sales of one day (today when the screen opens), of one seller
// or all ("Profissional": "Todos os Vendedores" and every user), ten a page. Changing the day or
// the seller loads again, and only the answer to the latest filters fills the table; a failed load
// shows its message with "Tentar novamente" (F5 too) in place of the table. The backend sends the
// first 100 sales of a day; when it counted more, a line above the table says how many are left
// out. "Nova" (F2) opens a sale screen over this one; "Exportar CSV" (F6) saves the rows of the
// current filters, every page. Each row opens the sale's details, cancels a sale of the register
// open on this station (with a reason; the list reloads once the cancellation's outcome is
// known), or e-mails its fiscal document. Under the table, the day in hours: a column per hour
// with the sales and their amount, cancelled sales left out.
class SalesListScreen : public QWidget {
    Q_OBJECT
public:
    explicit SalesListScreen(AppContext& context, QWidget* parent = nullptr);

    // The sales of the chosen day and seller.
    void loadSales();
    // The sellers of the filter.
    void loadProfessionals();
    // Loads again after a cancellation, once its outcome is known.
    void reloadAfterCancel();

    void setDate(QDate day);
    // The seller's id, or nullopt for all of them.
    void setSeller(std::optional<std::int64_t> sellerId);
    void exportCsv();
    void openNewSale();
    void askCancel(const core::Sale& sale);

    QDate date() const { return date_; }
    std::optional<std::int64_t> sellerId() const { return sellerId_; }
    // The sales the table holds.
    const std::vector<core::Sale>& filteredSales() const;
    const std::vector<core::Professional>& allProfessionals() const { return professionals_; }
    DayField* dateField() const { return dateField_; }
    QComboBox* sellerField() const { return seller_; }
    QPushButton* newButton() const { return newButton_; }
    QPushButton* exportButton() const { return export_; }
    QLabel* leftOutNotice() const { return notice_; }
    SalesListView* listView() const { return list_; }
    LoadPanel* panel() const { return panel_; }
    BarChart* hoursChart() const { return hours_; }

private:
    void updateExport();

    AppContext& context_;
    RequestGate* salesGate_;
    RequestGate* sellersGate_;
    RequestGate* details_;
    QDate date_;
    std::optional<std::int64_t> sellerId_;
    std::vector<core::Professional> professionals_;
    bool sellersLoaded_ = false;
    QComboBox* seller_;
    DayField* dateField_;
    QPushButton* newButton_;
    QPushButton* export_;
    QLabel* notice_;
    SalesListView* list_;
    BarChart* hours_;
    LoadPanel* panel_;
};

} // namespace reports
} // namespace pdv::app
