/*
 * Implements SaleCompletionDialogs for the sale screens. Each override builds one of the
 * completion dialogs and returns it as a Dialog pointer, together with the caller's callbacks for
 * it (choices, answers, retry or print). The object holds only a reference to the AppContext, so
 * the context must outlive it.
 */
#pragma once

#include "app/controllers/sale_completion_dialogs.h"

namespace pdv::app {

struct AppContext;

// The sale completion's dialogs as the sale screens draw them: PostSaleDialog, PostCheckDialog,
// BusyCard, DeviceMessageDialog and ReceiptPreviewDialog.
class CompletionDialogs : public SaleCompletionDialogs {
public:
    explicit CompletionDialogs(AppContext& context) : context_(context) {}

    Dialog* postSale(bool withButtons, bool offersFiscalIssue, const QString& numberText,
                     const QString& changeText, PostSaleChoices choices) override;
    Dialog* postCheck(const core::AttemptInFlight& attempt, std::vector<std::int64_t> knownSales,
                      const QString& whatHappened, PostCheckAnswers answers) override;
    Dialog* busyCard(const QString& text) override;
    Dialog* deviceRefusal(const core::DeviceMessage& message, std::function<void()> retry) override;
    Dialog* receiptPreview(const QString& title, const core::print::Bytes& bytes,
                           std::function<void()> print) override;

private:
    AppContext& context_;
};

} // namespace pdv::app
