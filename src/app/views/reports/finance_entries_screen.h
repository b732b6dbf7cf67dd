#pragma once

#include "core/models/finance_entry.h"

#include <QDate>
#include <QWidget>
#include <vector>

class QPushButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class DayField;
class RequestGate;

namespace reports {

class FinanceEntriesListView;

// "LANÇAMENTOS" (shell position 4): the finance entries of one day (today when the screen opens),
// newest first; the day is chosen in "Data do Lançamento" (F3). Only the answer to the latest day
// chosen fills the table; a failed load shows its message with "Tentar novamente" (F5 too) in
// place of the table. An entry of a sale opens the sale's details. "Exportar CSV" (F6) saves the
// day's entries as the table shows them.
class FinanceEntriesScreen : public QWidget {
    Q_OBJECT
public:
    explicit FinanceEntriesScreen(AppContext& context, QWidget* parent = nullptr);

    // Shows the entries of `day`.
    void showDay(QDate day);
    // The entries of the day shown.
    void reload();
    void exportCsv();

    QDate startDate() const { return startDate_; }
    const std::vector<core::FinanceEntry>& filteredItems() const { return filteredItems_; }
    DayField* dateField() const { return date_; }
    QPushButton* exportButton() const { return export_; }
    FinanceEntriesListView* listView() const { return list_; }
    LoadPanel* panel() const { return panel_; }

private:
    void updateExport();

    AppContext& context_;
    RequestGate* gate_;
    RequestGate* details_;
    QDate startDate_;
    std::vector<core::FinanceEntry> filteredItems_;
    DayField* date_;
    QPushButton* export_;
    FinanceEntriesListView* list_;
    LoadPanel* panel_;
};

} // namespace reports
} // namespace pdv::app
