#pragma once

#include "app/navigation/dialog.h"
#include "core/models/cashier.h"
#include "core/models/register_position.h"

#include <QList>
#include <QPair>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;
class BarChart;
class RegisterController;

// "POSIÇÃO ATUAL DO CAIXA": the open register's position as the backend computes it, and the hub
// of the cash functions. The sale screen opens it from "POSIÇÃO DO CAIXA" and F8 with
// `context.navigator.push(new RegisterPositionDialog(context))`: it asks which register is open and
// loads its position itself (loading look; a failure shown with "Tentar novamente"). Given the two
// lists it shows them at once.
//
// Rows: the opening amount (a button: F2 or a click opens `OpeningAmountDialog`), the total of each
// payment method, "Despesas:", "Sangrias:" (red), "Complementos:" (green), "Total de Vendas:" and
// "Valor de Fechamento:" (the backend's, card sales included) and "Dinheiro esperado no caixa:"
// (the cash to count), then how the register was paid: a bar split by payment method with each
// method's amount and percent. The position loads again when a write of the register (an entry
// made from it) has ended. Buttons: "LANÇAMENTOS" (F3, the entries), "VENDAS" (F4, the register's
// sales), "IMPRIMIR" (F6, the closing report so far), "FECHAR CAIXA" (F10, green: the close
// dialog with the position's closing value) and "FECHAR" (Escape).
class RegisterPositionDialog : public Dialog {
    Q_OBJECT
public:
    explicit RegisterPositionDialog(AppContext& context, QWidget* parent = nullptr);
    RegisterPositionDialog(AppContext& context, std::vector<core::RegisterPosition> positionCheck,
                           std::vector<core::CheckCashier> cashierSale, QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    // The rows shown, as label and value.
    QList<QPair<QString, QString>> rowTexts() const;
    QPushButton* startAmountRow() const { return startRow_; }
    QPushButton* entriesButton() const { return entries_; }
    QPushButton* salesButton() const { return sales_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeCashierButton() const { return closeCashier_; }
    QPushButton* closeButton() const { return close_; }
    // How the register was paid; null until a position is shown.
    BarChart* methodsChart() const { return methods_; }

    static inline const QString noneOpenText = QStringLiteral("Nenhum caixa aberto.");

public slots:
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit RegisterPositionDialog(AppContext& context, int, QWidget* parent);
    void showPosition(const core::RegisterPosition& position, const core::CheckCashier& check);
    void clearRows();
    void setActionsEnabled(bool enabled);
    void openEdit();
    void openEntries();
    void openSales();
    void openClose();
    void printReport();

    AppContext& context_;
    std::shared_ptr<RegisterController> controller_;
    RequestGate* gate_;
    LoadPanel* panel_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QPushButton* startRow_ = nullptr;
    QPushButton* entries_;
    QPushButton* sales_;
    QPushButton* print_;
    QPushButton* closeCashier_;
    QPushButton* close_;
    std::optional<core::RegisterPosition> position_;
    std::optional<core::CheckCashier> check_;
    QList<QPair<QString, QString>> shown_;
    BarChart* methods_ = nullptr;
    bool printing_ = false;
};

} // namespace pdv::app
