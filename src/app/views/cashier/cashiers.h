#pragma once

#include <QWidget>

namespace pdv::app {

struct AppContext;
class CashiersListView;
class LoadPanel;
class RequestGate;

// "CAIXAS", the shell's screen at position 5 ("Caixas" under "Financeiro"): the unit's registers
// in a paged table, loaded when the screen opens (loading look; a failure shown with "Tentar
// novamente", never an empty list). The magnifier opens `CashierDetailsModal`, which loads the
// register's position; the arrow of the most recent register asks `ReopenCashierDialog`.
class Cashiers : public QWidget {
    Q_OBJECT
public:
    explicit Cashiers(AppContext& context, QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    CashiersListView* list() const { return list_; }

public slots:
    void reload();

private:
    AppContext& context_;
    RequestGate* gate_;
    CashiersListView* list_;
    LoadPanel* panel_;
};

} // namespace pdv::app
