/*
 * Runs one closing-report print and reports its outcome once. The position, given or fetched by
 * register id, is laid out on the GUI thread and printed on the device worker, and done() stores
 * the outcome. showIfReady shows that outcome only when it is stored and the page condition holds,
 * then emits finished and schedules the job's own deletion. The page condition holds at once for
 * Show::AtOnce, and otherwise from the navigator's next pageChanged.
 */
#include "app/views/register/closing_report_job.h"

#include "app/application/app_context.h"
#include "app/async/blocking_worker.h"
#include "app/async/guarded.h"
#include "app/components/dialog_parts.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/register/report_preview_dialog.h"
#include "core/log.h"
#include "core/print/closing_report_print.h"
#include "core/print/escpos_decoder.h"
#include "core/register/closing_report_data.h"

namespace pdv::app {

ClosingReportJob::ClosingReportJob(AppContext& context, Show show)
    : QObject(&context.navigator), context_(context), pageOpened_(show == Show::AtOnce) {
    // With AfterNextPage, the first pageChanged sets pageOpened_. If printing has already
    // finished, this call is the one that shows the outcome.
    if (!pageOpened_) {
        connect(&context.navigator, &Navigator::pageChanged, this, [this] {
            pageOpened_ = true;
            showIfReady();
        });
    }
}

ClosingReportJob* ClosingReportJob::start(AppContext& context, std::int64_t cashierId, Show show,
                                          const QString& notes) {
    auto* job = new ClosingReportJob(context, show);
    // Notes are stored before fetch, so print sees them when it runs from the fetch callback. The
    // position overload leaves them empty, so the notes override is skipped.
    job->notes_ = notes;
    job->fetch(cashierId);
    return job;
}

ClosingReportJob* ClosingReportJob::start(AppContext& context, core::RegisterPosition position,
                                          Show show) {
    auto* job = new ClosingReportJob(context, show);
    job->print(position);
    return job;
}

void ClosingReportJob::fetch(std::int64_t cashierId) {
    RegisterController::shared(context_)->position(
        cashierId,
        guarded(this, [this](core::ApiResult<std::vector<core::RegisterPosition>> answer) {
            // An error and an empty answer both end the job as not printed with no preview; only
            // the error is logged.
            if (!answer || answer->empty()) {
                if (!answer)
                    core::logLine("cashier", "closing report: position not loaded: " +
                                                 answer.error().describe());
                done(false, notLoadedText, {});
                return;
            }
            print(answer->front());
        }));
}

void ClosingReportJob::print(const core::RegisterPosition& position) {
    auto report = core::cashier::closingReportOf(
        position, RegisterController::shared(context_)->unitName().toStdString());
    if (!notes_.trimmed().isEmpty())
        report.note = notes_.toStdString();
    // The printing setup is copied by value and captured with the report and the timestamp, so the
    // worker lambda reads nothing from the context.
    const auto setup = context_.printing;
    const auto printedAt = kit::localNow();
    context_.devices.run<core::print::ReportPrint>(
        this,
        [setup, report, printedAt] {
            // An empty configured spooler falls back to the default kind. A spooler that cannot be
            // made yields an unprinted result that carries its error and no bytes.
            const std::string kind = setup.spooler.empty()
                                         ? std::string(core::print::defaultSpoolerKind())
                                         : setup.spooler;
            auto spooler = core::print::makeSpooler(kind, setup.folder);
            if (!spooler)
                return core::print::ReportPrint{
                    .outcome = {.printed = false, .message = spooler.error()}, .bytes = {}};
            return core::print::printClosingReport(**spooler, report, printedAt);
        },
        [this, kind = setup.spooler](core::print::ReportPrint result) {
            QString preview;
            // The preview is rendered from the printed bytes only on success and only when the
            // configured name is "directory". The comparison uses setup.spooler, not the kind
            // resolved on the worker.
            if (result.outcome.printed && kind == "directory")
                preview = QString::fromStdString(
                    core::print::renderPreview(core::print::decodeReceipt(result.bytes)));
            const QString message = QString::fromStdString(result.outcome.message);
            if (!result.outcome.printed)
                core::logLine("cashier", "closing report not printed: " + result.outcome.message);
            // A failure message is prefixed with failedPrefix; a success message is shown as the
            // spooler returned it.
            done(result.outcome.printed, result.outcome.printed ? message : failedPrefix + message,
                 preview);
        });
}

void ClosingReportJob::done(bool printed, const QString& message, const QString& preview) {
    ready_ = true;
    printed_ = printed;
    message_ = message;
    preview_ = preview;
    showIfReady();
}

void ClosingReportJob::showIfReady() {
    if (!ready_ || !pageOpened_)
        return;
    // Cleared before showing, so a later pageChanged that arrives before deleteLater takes effect
    // cannot show the outcome twice.
    ready_ = false;
    context_.navigator.showMessage(message_);
    if (!preview_.isEmpty())
        context_.navigator.push(new ReportPreviewDialog(previewTitle, preview_));
    emit finished(printed_, message_);
    deleteLater();
}

} // namespace pdv::app
