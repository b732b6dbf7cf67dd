#pragma once

#include "app/components/notice_dialog.h"
#include "core/sale/unconfirmed_sale_check.h"

#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;
class RequestGate;

// "Venda não confirmada": a post whose outcome is unknown (its answer was lost, or the program
// stopped while it was out). The dialog says what happened, then asks the backend for the sale
// stored under the attempt's key; it never guesses from the register's sales.
//
// - Stored: the sale the backend names for the key (never one this program confirmed before, nor
//   one created before the attempt): "Continuar com esta venda" goes on with it.
// - Not stored: nothing was registered; "Finalizar de novo" gives the cart back (finishing again
//   posts the same key, so a sale a slow backend stores meanwhile is still never doubled).
// - The backend cannot be asked: it says so; nothing is sent, the cart stays; "Consultar de novo".
// "Fechar" decides later (the same cart is still not posted on a guess).
class PostCheckDialog : public NoticeDialog {
    Q_OBJECT
public:
    PostCheckDialog(AppContext& context, core::AttemptInFlight attempt,
                    std::vector<std::int64_t> knownSales, const QString& whatHappened,
                    QWidget* parent = nullptr);

    core::CheckVerdict verdict() const { return verdict_; }
    bool isAsking() const { return asking_; }
    QString outcomeText() const;
    QPushButton* foundButton() const { return found_; }
    QPushButton* notThereButton() const { return notThere_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* closeButton() const { return close_; }

signals:
    void saleFound(qint64 saleId);
    void saleNotThere();

private:
    void ask();
    void showVerdict(const core::CheckResult& result);

    AppContext& context_;
    core::AttemptInFlight attempt_;
    std::vector<std::int64_t> knownSales_;
    RequestGate* gate_;
    QLabel* outcome_ = nullptr;
    QPushButton* found_ = nullptr;
    QPushButton* notThere_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* close_ = nullptr;
    core::CheckVerdict verdict_ = core::CheckVerdict::CannotAsk;
    qint64 foundSaleId_ = 0;
    bool asking_ = false;
};

} // namespace pdv::app
