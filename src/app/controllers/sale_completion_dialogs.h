#pragma once

#include "core/print/bytes.h"
#include "core/sale/unconfirmed_sale_check.h"
#include "core/sat/device_messages.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace pdv::app {

class Dialog;

// The dialogs a sale's completion shows, made by the sale screens' side and handed to
// `PaymentController::setDialogs` at start-up: the controller decides when and what, these say it.
// Each function builds the dialog (the controller pushes it) and ties the operator's choices to
// the callbacks given; a callback runs only while the dialog lives.
class SaleCompletionDialogs {
public:
    virtual ~SaleCompletionDialogs() = default;

    // What the operator chose in the post-sale dialog.
    struct PostSaleChoices {
        std::function<void()> issue;       // " EMITIR NFE"
        std::function<void()> receipt;     // " EMITIR RECIBO"
        std::function<void()> showReceipt; // "Ver recibo"
        std::function<void()> newSale;     // "NOVA VENDA"
    };
    // "Venda concluída com sucesso!" with the sale's number and change texts (empty: left out).
    virtual Dialog* postSale(bool withButtons, bool offersFiscalIssue, const QString& numberText,
                             const QString& changeText, PostSaleChoices choices) = 0;

    // What the check of a post whose outcome is unknown found, as the operator confirmed it.
    struct PostCheckAnswers {
        std::function<void(std::int64_t saleId)> saleFound;
        std::function<void()> saleNotThere;
    };
    // "Venda não confirmada": asks the backend for the sale stored under the attempt's key.
    virtual Dialog* postCheck(const core::AttemptInFlight& attempt,
                              std::vector<std::int64_t> knownSales, const QString& whatHappened,
                              PostCheckAnswers answers) = 0;

    // The busy state of device, printer or issue work: one line, closed by its owner.
    virtual Dialog* busyCard(const QString& text) = 0;

    // The SAT device's refusal of an issue; "Tentar novamente" runs `retry`.
    virtual Dialog* deviceRefusal(const core::DeviceMessage& message,
                                  std::function<void()> retry) = 0;

    // A receipt on screen as the printer prints it; with `print`, "Imprimir" runs it.
    virtual Dialog* receiptPreview(const QString& title, const core::print::Bytes& bytes,
                                   std::function<void()> print) = 0;
};

} // namespace pdv::app
